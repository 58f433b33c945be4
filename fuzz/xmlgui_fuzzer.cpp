// The XML-GUI document reader: descriptions of menus and toolbars that plugins bring and
// users keep their own copies of, merged into a window's description.

#include "fuzzsupport.h"

#include <vactioncollection.h>
#include <vxmlguiclient.h>
#include <vxmlguifactory.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>

using namespace Qt::StringLiterals;

namespace {

// The actions that the shell's description and the example plugins' descriptions name, as
// the seed corpus does.
const QStringList actionNames{u"file_quit"_s, u"hide_show_sidebar"_s, u"fullscreen"_s, u"options_show_menubar"_s,
                              u"switch_application_language"_s, u"options_configure_keybinding"_s, u"settings_configure_velmora"_s,
                              u"help_introduction"_s, u"action_new"_s, u"action_sync"_s, u"notes_save"_s, u"notes_delete"_s,
                              u"tasks_remove_completed"_s, u"summary_refresh"_s};

// Returns the description of the shell's window, which plugins' descriptions merge into.
QString windowDescription()
{
    QFile file(QStringLiteral(WINDOW_DESCRIPTION));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", WINDOW_DESCRIPTION);
        std::abort();
    }
    return QString::fromUtf8(file.readAll());
}

class Client : public VXmlGuiClient
{
public:
    explicit Client(const QString &description)
    {
        for (const QString &name : actionNames) {
            actionCollection()->addAction(name, new QAction(name));
        }
        setXML(description);
    }
};

}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize<QApplication>(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QMainWindow window;
        VXmlGuiFactory factory(&window);
        static const QString description = windowDescription();
        Client windowClient(description);
        Client plugin(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
        // Merged into the window's description, as a plugin's is, then alone, as a window's.
        factory.addClient(&windowClient);
        factory.addClient(&plugin);
        plugin.plugActionList(u"navigator_actionlist"_s, {plugin.actionCollection()->action(u"notes_save"_s)});
        windowClient.plugActionList(u"navigator_actionlist"_s, {windowClient.actionCollection()->action(u"action_new"_s)});
        factory.removeClient(&windowClient);
        factory.removeClient(&plugin);
        factory.addClient(&plugin);
    }
    // The factory deletes the widgets it no longer needs once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
