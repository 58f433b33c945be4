#pragma once

#include <vpluginmetadata.h>

#include <QObject>

// A configuration module: a plugin that shows some settings, keeps track of whether the user
// changed them, and stores them when asked. A dialog asks it to load, save or show defaults
// and offers the buttons it wants.
//
// A module tells the dialog its state through needsSave (something was changed and not
// saved) and representsDefaults (what it shows are the defaults). Subclasses update both as
// their widgets change; load() and save() clear needsSave.
class VAbstractConfigModule : public QObject
{
    Q_OBJECT

public:
    // The buttons a dialog offers for the module, beyond those that close the dialog.
    enum Button {
        NoAdditionalButton = 0x0,
        Help = 0x1,
        Default = 0x2,
        Apply = 0x4,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    VAbstractConfigModule(QObject *parent, const VPluginMetaData &metaData);
    ~VAbstractConfigModule() override;

    // The metadata the module was loaded from.
    VPluginMetaData metaData() const;

    // By default Apply and Default.
    Buttons buttons() const;
    void setButtons(Buttons buttons);

    bool needsSave() const;
    // Emits needsSaveChanged when the state changes.
    void setNeedsSave(bool needsSave);

    bool representsDefaults() const;
    // Emits representsDefaultsChanged when the state changes.
    void setRepresentsDefaults(bool representsDefaults);

public Q_SLOTS:
    // Shows the stored settings. Subclasses fill their widgets, then call this.
    virtual void load();
    // Stores what is shown. Subclasses store their settings, then call this.
    virtual void save();
    // Shows the default settings, which then need saving like any change. Does nothing here.
    virtual void defaults();

Q_SIGNALS:
    void needsSaveChanged();
    void representsDefaultsChanged();

private:
    const VPluginMetaData m_metaData;
    Buttons m_buttons = Buttons(Apply | Default);
    bool m_needsSave = false;
    bool m_representsDefaults = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VAbstractConfigModule::Buttons)
