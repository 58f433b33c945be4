// The Clock plugin: a side-pane entry whose part shows the time of day, built outside the
// suite against its installed CMake package.
#include <plugin.h>
#include <vpart.h>

#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

class ClockPlugin final : public VelmoraInterface::Plugin
{
    Q_OBJECT

public:
    ClockPlugin(VelmoraInterface::Core *core, const QVariantList &)
        : VelmoraInterface::Plugin(core)
    {
    }

    // The same as "X-ZUQ-Weight" in the metadata, which the plugin is not given.
    int sortWeight() const override { return 900; }

protected:
    VPluginFactory::Result<VParts::Part> createPart() override
    {
        auto *part = new VParts::Part(this);
        auto *label = new QLabel;
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 4);
        label->setFont(font);
        const auto showTime = [label] {
            label->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
        };
        showTime();
        auto *timer = new QTimer(label);
        connect(timer, &QTimer::timeout, label, showTime);
        timer->start(1000);
        part->setWidget(label);
        return {part, {}};
    }
};

VELMORA_PLUGIN_FACTORY(ClockPlugin, "clockplugin.json");

#include "clockplugin.moc"
