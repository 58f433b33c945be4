// The reference of the window start-up benchmark: the least a Qt desktop program shows, a
// main window with a menu bar, ending at its first painted frame as the shell does there.
// With a number of milliseconds as its argument, it ends that long after its start instead,
// as the reference of the shell opening its introduction page that long after its start.

#include <firstpaint.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), &application, &QApplication::quit);
    window.resize(1024, 720);
    window.show();
    if (argc > 1) {
        QTimer::singleShot(QByteArray(argv[1]).toInt(), &window, [] {
            quitWithLine("waited");
        });
    } else {
        quitAfterFirstPaint(&window);
    }
    return application.exec();
}
