#pragma once

#include "velmoraprivate_export.h"

#include <QDialog>
#include <QUrl>

class QLabel;

namespace Velmora {

// "Report Bug": where faults of the program are reported, with the details a report needs
// (program, version, components, Qt, system). "Report" opens the address, filled in with those
// details (a mail for a mail address, the page of a web address); when nothing can open it,
// the dialog says so and the address stays there to copy.
class VELMORAPRIVATE_EXPORT BugReportDialog : public QDialog
{
    Q_OBJECT

public:
    // `address` is a mail address or a web address; `details` the lines a report should hold.
    BugReportDialog(const QString &address, const QString &details, QWidget *parent = nullptr);
    ~BugReportDialog() override;

    // The address as the dialog opens it, filled in with the details.
    QUrl reportUrl() const;

private:
    void openReport();

    QUrl m_reportUrl;
    QLabel *m_outcome;
};

}
