#pragma once

#include <vjobuidelegate.h>

#include <QPointer>
#include <QWidget>

// A job UI delegate for a widget application: it shows the job's error in a modal error box
// over its window (or with no parent once the window is gone).
class VDialogJobUiDelegate : public VJobUiDelegate
{
    Q_OBJECT
public:
    VDialogJobUiDelegate(Flags flags, QWidget *window);
    ~VDialogJobUiDelegate() override;

    QWidget *window() const;

    void showErrorMessage() override;

private:
    QPointer<QWidget> m_window;
};
