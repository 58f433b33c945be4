// Test doubles and fixtures shared by the side pane tests: plugins with the properties a
// scenario needs, a core that lists them, and a settings folder of the test's own.

#pragma once

#include <core.h>
#include <plugin.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace SidePaneTesting {

// The icon-theme name under which iconTheme() provides a plain red icon.
inline QString redIconName()
{
    return QStringLiteral("sidepanetest-red");
}

// The same red square in a scalable folder of the theme: drawn at whatever size it is asked
// for, as an SVG icon is.
inline QString scalableRedIconName()
{
    return QStringLiteral("sidepanetest-scalable-red");
}

// A plugin whose weight, drop acceptance and side-pane presence the test chooses. It accepts
// drops of data carrying acceptedFormat and counts the questions about drops and the drops it
// is handed.
class TestPlugin : public VelmoraInterface::Plugin
{
public:
    TestPlugin(VelmoraInterface::Core *core, const QString &identifier, const QString &title, int weight = 0)
        : VelmoraInterface::Plugin(core)
        , m_weight(weight)
    {
        setIdentifier(identifier);
        setTitle(title);
        setIcon(redIconName());
    }

    int sortWeight() const override
    {
        return m_weight;
    }

    bool acceptsDrop(const QMimeData *mimeData) const override
    {
        ++dropQueries;
        return !acceptedFormat.isEmpty() && mimeData->hasFormat(acceptedFormat);
    }

    void handleDrop(QDropEvent *event) override
    {
        lastDrop = event;
        ++dropCount;
    }

    QString acceptedFormat;
    mutable int dropQueries = 0;
    QDropEvent *lastDrop = nullptr;
    int dropCount = 0;

private:
    const int m_weight;
};

// A core that is not the shell's main window: it lists the plugins given to it and records
// which plugin was selected.
class TestCore : public VelmoraInterface::Core
{
public:
    QList<VelmoraInterface::Plugin *> pluginList() const override
    {
        return plugins;
    }

    void partLoaded(VelmoraInterface::Plugin *, VParts::Part *) override
    {
    }

    void selectPlugin(VelmoraInterface::Plugin *plugin) override
    {
        selected = plugin;
    }

    void selectPlugin(const QString &pluginName) override
    {
        for (VelmoraInterface::Plugin *plugin : std::as_const(plugins)) {
            if (plugin->identifier() == pluginName) {
                selected = plugin;
            }
        }
    }

    // Creates a plugin owned by this core and lists it.
    TestPlugin *addPlugin(const QString &identifier, const QString &title, int weight = 0)
    {
        auto *plugin = new TestPlugin(this, identifier, title, weight);
        plugins.append(plugin);
        return plugin;
    }

    QList<VelmoraInterface::Plugin *> plugins;
    VelmoraInterface::Plugin *selected = nullptr;
};

// Points the user's configuration folder at a fresh temporary folder, so that the settings
// start from their defaults and nothing reaches the real home folder. Call it before the
// settings are first used, and keep the returned folder for the whole test run.
inline std::unique_ptr<QTemporaryDir> isolateConfiguration()
{
    auto folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
    return folder;
}

// Creates an icon theme with one plain red icon (redIconName(), and scalableRedIconName()) below
// folder and makes it the application's theme, so that entries have an icon whatever the
// machine has installed.
inline bool installIconTheme(const QString &folder)
{
    const QString themeFolder = folder + QStringLiteral("/sidepanetest");
    if (!QDir().mkpath(themeFolder + QStringLiteral("/apps")) || !QDir().mkpath(themeFolder + QStringLiteral("/scalable"))) {
        return false;
    }
    QFile index(themeFolder + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly)) {
        return false;
    }
    index.write("[Icon Theme]\nName=sidepanetest\nDirectories=apps,scalable\n\n"
                "[apps]\nSize=48\nType=Fixed\n\n"
                "[scalable]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    index.close();
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(Qt::red);
    if (!red.save(themeFolder + QStringLiteral("/apps/") + redIconName() + QStringLiteral(".png"))
        || !red.save(themeFolder + QStringLiteral("/scalable/") + scalableRedIconName() + QStringLiteral(".png"))) {
        return false;
    }
    QIcon::setThemeSearchPaths({folder});
    QIcon::setThemeName(QStringLiteral("sidepanetest"));
    return !QIcon::fromTheme(redIconName()).isNull();
}

} // namespace SidePaneTesting
