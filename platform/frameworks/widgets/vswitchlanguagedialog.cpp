/*
 * Fills a combo box with the languages the application can be shown in and stores the user's pick
 * through VApplicationLanguage. Each row shows a readable text and carries the language code as
 * its data; the system default carries an empty string instead. The constructor selects the row
 * whose data matches the stored code, and accept() reads the data of the current row back.
 */
#include "vswitchlanguagedialog.h"

#include "vapplicationlanguage.h"
#include "vdialogsize.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Names a language in itself, as its speakers look for it, with its code to tell apart
// variants that name themselves alike.
QString languageText(const QString &language)
{
    const QLocale locale(language);
    const QString name = locale.nativeLanguageName();
    // For "de" this gives "Deutsch (de)"; a code without a native name in QLocale is shown bare.
    return name.isEmpty() ? language : VSwitchLanguageDialog::tr("%1 (%2)").arg(name, language);
}

} // namespace

VSwitchLanguageDialog::VSwitchLanguageDialog(QWidget *parent)
    : QDialog(parent)
    , m_languages(new QComboBox(this))
{
    setWindowTitle(tr("Switch Application Language"));
    m_languages->setObjectName(QStringLiteral("languageCombo"));

    m_languages->addItem(tr("System default (%1)").arg(languageText(QLocale::system().name())), QString());
    QStringList languages = VApplicationLanguage::installedLanguages();
    // Comes first because it needs no catalogue; in the combo box it follows the system default.
    languages.prepend(VApplicationLanguage::sourceLanguage());
    // A choice whose catalogues have gone stays visible, so that opening the dialog changes nothing.
    const QString stored = VApplicationLanguage::storedLanguage();
    if (!stored.isEmpty() && !languages.contains(stored)) {
        languages.append(stored);
    }
    for (const QString &language : std::as_const(languages)) {
        m_languages->addItem(languageText(language), language);
    }
    // findData() returns -1 when no row matches, which max() turns into row 0, the system default.
    m_languages->setCurrentIndex(std::max(0, m_languages->findData(stored)));

    auto *note = new QLabel(tr("The application shows its texts in this language from its next start on."), this);
    note->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("&Language:"), m_languages);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &VSwitchLanguageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VSwitchLanguageDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    VDialogSize::fitContent(this);
}

VSwitchLanguageDialog::~VSwitchLanguageDialog() = default;

void VSwitchLanguageDialog::accept()
{
    const QString chosen = m_languages->currentData().toString();
    // OK on an unchanged choice writes nothing.
    if (chosen != VApplicationLanguage::storedLanguage()) {
        VApplicationLanguage::setStoredLanguage(chosen);
    }
    QDialog::accept();
}
