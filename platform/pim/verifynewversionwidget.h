#pragma once

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QDialog;

namespace Trellum {

// The "Check for New Version..." action: it tells the user which version runs and when it was
// built, that it cannot check online, and where new builds for their operating system are
// downloaded. It only shows the address; it never goes online.
class VerifyNewVersionWidget : public QObject
{
    Q_OBJECT

public:
    enum OsVersion {
        Unknown = 0,
        Windows = 1,
        MacOs = 2,
        Linux = 3,
    };

    // The running system is the one the program was built for.
    explicit VerifyNewVersionWidget(QObject *parent = nullptr);
    ~VerifyNewVersionWidget() override;

    // Registers the download location for `os` (an OsVersion; other values are ignored).
    void addOsUrlInfo(int os, const QString &url);
    // Returns the action, created on the first call and owned by this object.
    QAction *verifyNewVersionAction();

    // Chooses the system whose download location is shown.
    void setCurrentOs(OsVersion os);
    // The day the running build was made; unknown until set.
    void setBuildDate(const QDate &date);

private:
    void showDownloadLocation();

    QHash<int, QString> m_urls;
    OsVersion m_currentOs;
    QDate m_buildDate;
    QAction *m_action = nullptr;
    QPointer<QDialog> m_dialog;
};

}
