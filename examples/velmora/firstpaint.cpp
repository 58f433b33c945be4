#include "firstpaint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Sees the window's first paint event. The frame is complete once the repaint that event
// belongs to has painted the children too and reached the screen, which is when control is
// back in the event loop.
class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            quitWithLine("first paint");
        }
        return false;
    }
};

}

void quitWithLine(const char *line)
{
    QTimer::singleShot(0, [line] {
        std::fputs(line, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
    });
}

void quitAfterFirstPaint(QWidget *window)
{
    window->installEventFilter(new FirstPaintWatcher(window));
}
