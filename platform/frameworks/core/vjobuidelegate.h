#pragma once

#include <QFlags>
#include <QObject>

class VJob;

// What a job shows its user. A job given a delegate (VJob::setUiDelegate) owns it; when the
// job ends with an error and the delegate handles errors automatically, the job has it show
// the error before it reports its result, so a caller waiting for the result finds the user
// told already. This base class has no user interface: it shows nothing.
class VJobUiDelegate : public QObject
{
    Q_OBJECT
public:
    enum Flag {
        AutoHandlingDisabled = 0,
        AutoErrorHandlingEnabled = 1,
        AutoHandlingEnabled = AutoErrorHandlingEnabled,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit VJobUiDelegate(Flags flags = AutoHandlingDisabled);
    ~VJobUiDelegate() override;

    // The job this delegate serves, or null before it is given to one.
    VJob *job() const;

    bool isAutoErrorHandlingEnabled() const;
    void setAutoErrorHandlingEnabled(bool enabled);

    // Shows the job's error to the user. Does nothing here.
    virtual void showErrorMessage();

private:
    Flags m_flags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VJobUiDelegate::Flags)
