#pragma once

class QWidget;

// For start-up benchmarks: once `window` has painted its first frame, writes "first paint" on
// standard output and ends the process at once, tearing nothing down and saving nothing, so
// that the time and the peak memory of the whole process are those of its start. The shell
// and the bare window it is measured against end the same way.
void quitAfterFirstPaint(QWidget *window);
