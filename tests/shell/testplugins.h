// What the tests that load the test plugins (see plugins/) share: their identifiers, turning
// them on and off in the settings, and naming a list of loaded plugins.

#pragma once

#include <plugin.h>
#include <prefs.h>
#include <vconfig.h>
#include <vconfiggroup.h>

#include <QStringList>

namespace TestPlugins {

inline const QString alphaId = QStringLiteral("velmoratest_alpha");
inline const QString betaId = QStringLiteral("velmoratest_beta");
inline const QString gammaId = QStringLiteral("velmoratest_gamma");
inline const QString hiddenId = QStringLiteral("velmoratest_hidden");
inline const QString preloadId = QStringLiteral("velmoratest_preload");

// The group of the shell's settings that enables and disables plugins.
inline VConfigGroup pluginSettings()
{
    return Velmora::Prefs::self()->config()->group(QStringLiteral("Plugins"));
}

// Sets the Enabled entry of each "identifier=true|false" item.
inline void setEnabled(const QStringList &entries)
{
    VConfigGroup group = pluginSettings();
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(u'=');
        group.writeEntry(parts.at(0) + QStringLiteral("Enabled"), parts.at(1) == u"true");
    }
}

inline QStringList identifiers(const QList<VelmoraInterface::Plugin *> &plugins)
{
    QStringList result;
    for (const VelmoraInterface::Plugin *plugin : plugins) {
        result.append(plugin->identifier());
    }
    return result;
}

}
