// The Notes settings page: the font notes are written in. An open Notes part takes a saved
// font at once.
#include "notessettings.h"

#include <vcmodule.h>

#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>

using namespace Qt::StringLiterals;

class NotesConfigModule final : public VCModule
{
    Q_OBJECT

public:
    NotesConfigModule(QObject *parent, const VPluginMetaData &metaData, const QVariantList &)
        : VCModule(parent, metaData)
        , m_family(new QFontComboBox(widget()))
        , m_size(new QSpinBox(widget()))
    {
        m_family->setObjectName(u"fontFamily"_s);
        m_size->setObjectName(u"fontSize"_s);
        m_size->setRange(6, 72);
        m_size->setSuffix(tr(" pt"));

        auto *font = new QHBoxLayout;
        font->addWidget(m_family, 1);
        font->addWidget(m_size);
        auto *layout = new QFormLayout(widget());
        layout->addRow(NotesSettings::self()->editorFontItem()->label(), font);

        // The default as the controls show it, which is what they are compared with.
        showFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        m_defaultFont = shownFont();

        connect(m_family, &QFontComboBox::currentFontChanged, this, &NotesConfigModule::updateState);
        connect(m_size, &QSpinBox::valueChanged, this, &NotesConfigModule::updateState);
    }

    void load() override
    {
        showFont(NotesSettings::self()->editorFont());
        m_loadedFont = shownFont();
        VCModule::load();
        updateState();
    }

    void save() override
    {
        NotesSettings *settings = NotesSettings::self();
        // The default stays unstored, so that the notes follow the desktop's font.
        settings->editorFontItem()->setValue(shownFont() == m_defaultFont ? QString() : shownFont());
        settings->save();
        m_loadedFont = shownFont();
        VCModule::save();
        updateState();
    }

    void defaults() override { showFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont)); }

private:
    void showFont(const QFont &font)
    {
        m_family->setCurrentFont(font);
        m_size->setValue(font.pointSize());
    }

    // The font chosen, as QFont::toString() gives it.
    QString shownFont() const
    {
        QFont font = m_family->currentFont();
        font.setPointSize(m_size->value());
        return font.toString();
    }

    void updateState()
    {
        setNeedsSave(shownFont() != m_loadedFont);
        setRepresentsDefaults(shownFont() == m_defaultFont);
    }

    QFontComboBox *const m_family;
    QSpinBox *const m_size;
    QString m_defaultFont;
    QString m_loadedFont;
};

VCMODULE_FACTORY(NotesConfigModule, "vcm_notes.json");

#include "notesconfigmodule.moc"
