#pragma once

#include <QDialog>

class QComboBox;

// A dialog where the user chooses the language of the application among the system's, the
// programs' own and those with installed translation catalogues (see VApplicationLanguage).
// OK remembers the choice; it takes effect at the next start.
class VSwitchLanguageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VSwitchLanguageDialog(QWidget *parent = nullptr);
    ~VSwitchLanguageDialog() override;

    // Remembers the chosen language, then closes.
    void accept() override;

private:
    QComboBox *m_languages;
};
