#pragma once

#include <QString>

class QWidget;

// Modal message boxes in the application's style. A box given a "don't show again" name
// offers a check box to stop showing it; the choice is kept in group "Notification Messages"
// of the application's default configuration, under that name.
namespace VMessageBox {

// Shows `text` with an OK button, unless the user asked not to see the box `dontShowAgainName`
// again. An empty caption gives the application's display name.
void information(QWidget *parent, const QString &text, const QString &caption = QString(),
                 const QString &dontShowAgainName = QString());

// Shows an error `text` with an OK button.
void error(QWidget *parent, const QString &text, const QString &caption = QString());

// Returns false once the user checked "Do not show this message again" for the box named
// `dontShowAgainName`; true otherwise and for an empty name.
bool shouldBeShownContinue(const QString &dontShowAgainName);

// Remembers that the box named `dontShowAgainName` is not to be shown again.
void saveDontShowAgainContinue(const QString &dontShowAgainName);

} // namespace VMessageBox
