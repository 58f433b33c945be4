#pragma once

class QWidget;

// For start-up benchmarks: once `window` has painted its first frame, writes "first paint" on
// standard output and ends the process at once, tearing nothing down and saving nothing, so
// that the time and the peak memory of the whole process are those of its start. The shell
// and the bare window it is measured against end the same way.
void quitAfterFirstPaint(QWidget *window);

// Once control is back in the event loop (the frame under way has reached the screen), writes
// `line` and a line break on standard output and ends the process at once, as above.
void quitWithLine(const char *line);
