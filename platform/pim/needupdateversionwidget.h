#pragma once

#include "needupdateversionutils.h"

#include <QWidget>

class QLabel;

namespace Trellum {

// A banner at the top of a window telling the user that the build is obsolete or of unknown
// age. The user may close it for this session or turn the check off for good.
class NeedUpdateVersionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NeedUpdateVersionWidget(QWidget *parent = nullptr);

    // Shows the message for `status`; a build that is not obsolete hides the banner.
    void setObsoleteVersion(NeedUpdateVersionUtils::ObsoleteVersion status);

private:
    void disableVersionCheck();

    QLabel *m_message;
};

}
