#pragma once

#include <vpartsmainwindow.h>

#include <QList>
#include <QString>

namespace VParts {
class Part;
}

namespace VelmoraInterface {

class Plugin;

// The main window of the suite shell as its plugins see it: it selects plugins, lists the
// loaded ones and takes in the parts they create.
class Core : public VParts::MainWindow
{
    Q_OBJECT

public:
    ~Core() override;

    // Returns the text of the last failure to create a plugin's part; empty while none failed.
    QString lastErrorMessage() const;

    // Returns the loaded plugins, in the window's order (by weight).
    virtual QList<Plugin *> pluginList() const = 0;

    // Called by a plugin right after it created its part, once per part; the window puts the
    // part's widget in place.
    virtual void partLoaded(VelmoraInterface::Plugin *plugin, VParts::Part *part) = 0;

public Q_SLOTS:
    // Brings the plugin's part to the front; null does nothing.
    virtual void selectPlugin(VelmoraInterface::Plugin *plugin) = 0;
    // Selects the loaded plugin whose identifier is pluginName; other names do nothing.
    virtual void selectPlugin(const QString &pluginName) = 0;

protected:
    explicit Core(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

private:
    friend class Plugin;

    QString m_lastErrorMessage;
};

} // namespace VelmoraInterface
