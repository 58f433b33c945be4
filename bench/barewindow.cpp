// The reference of the window start-up benchmark: the least a Qt desktop program shows, a
// main window with a menu bar, ending at its first painted frame as the shell does there.

#include <firstpaint.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), &application, &QApplication::quit);
    window.resize(1024, 720);
    window.show();
    quitAfterFirstPaint(&window);
    return application.exec();
}
