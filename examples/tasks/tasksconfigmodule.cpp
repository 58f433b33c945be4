// The Tasks settings page: whether completed tasks are struck through. An open Tasks part
// follows a saved change at once.
#include "taskssettings.h"

#include <vcmodule.h>

#include <QCheckBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The check box holds the value being edited, TasksSettings the saved one. load() copies the saved
// value into the box, save() copies it back and writes it, and updateState() compares the two
// afterwards.
class TasksConfigModule final : public VCModule
{
    Q_OBJECT

public:
    TasksConfigModule(QObject *parent, const VPluginMetaData &metaData, const QVariantList &)
        : VCModule(parent, metaData)
        , m_strikeOutCompleted(new QCheckBox(TasksSettings::self()->strikeOutCompletedItem()->label(), widget()))
    {
        m_strikeOutCompleted->setObjectName(u"strikeOutCompleted"_s);
        m_strikeOutCompleted->setWhatsThis(TasksSettings::self()->strikeOutCompletedItem()->whatsThis());
        auto *layout = new QVBoxLayout(widget());
        layout->addWidget(m_strikeOutCompleted);
        // The stretch takes the spare height, which keeps the box at the top.
        layout->addStretch();
        connect(m_strikeOutCompleted, &QCheckBox::toggled, this, &TasksConfigModule::updateState);
    }

    void load() override
    {
        m_strikeOutCompleted->setChecked(TasksSettings::self()->strikeOutCompleted());
        VCModule::load();
        // setChecked() emits toggled() only when the state changes, so the flags are worked out
        // here for a box that already matched.
        updateState();
    }

    void save() override
    {
        TasksSettings *settings = TasksSettings::self();
        settings->strikeOutCompletedItem()->setValue(m_strikeOutCompleted->isChecked());
        settings->save();
        VCModule::save();
        updateState();
    }

    // Only the box changes; nothing is stored until save().
    void defaults() override { m_strikeOutCompleted->setChecked(TasksSettings::self()->strikeOutCompletedItem()->defaultValue()); }

private:
    void updateState()
    {
        const TasksSettings *settings = TasksSettings::self();
        // With false saved and false as the default, ticking the box gives "needs save" and "not
        // the defaults"; unticking it reverses both.
        setNeedsSave(m_strikeOutCompleted->isChecked() != settings->strikeOutCompleted());
        setRepresentsDefaults(m_strikeOutCompleted->isChecked() == settings->strikeOutCompletedItem()->defaultValue());
    }

    QCheckBox *const m_strikeOutCompleted;
};

VCMODULE_FACTORY(TasksConfigModule, "vcm_tasks.json");

#include "tasksconfigmodule.moc"
