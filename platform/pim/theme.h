#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantHash>

namespace Themara {

// A page theme: a folder of Mustache templates with a description file. A default-made
// Theme is invalid; valid ones come from ThemeManager.
class Theme
{
public:
    Theme() = default;

    // Returns whether the folder and its description file were found.
    bool isValid() const;
    // Returns the name the description file gives ([Theme] Name=), or the folder's name.
    QString name() const;
    // Returns the theme folder, without a trailing slash.
    QString absolutePath() const;

    // Renders the template file `templateName` of the theme folder with `data`: hashes and
    // maps become objects, lists become lists, booleans stay booleans, and anything else is
    // used as text; "{{x}}" escapes HTML, "{{{x}}}" does not. "{{#i18n}}Text{{/i18n}}" is
    // replaced by the translation of "Text", exactly as written, in `applicationDomain`
    // (the text itself without a domain); the translation may use the template's variables.
    // Returns an empty string when the template is missing, unreadable or malformed.
    QString render(const QString &templateName, const QVariantHash &data, const QByteArray &applicationDomain = QByteArray()) const;

private:
    friend class ThemeManager;
    Theme(const QString &absolutePath, const QString &name);

    QString m_absolutePath;
    QString m_name;
};

}
