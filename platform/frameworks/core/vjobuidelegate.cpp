/*
 * Keeps a delegate's error-handling flag and finds its job through the QObject parent, which
 * VJob::setUiDelegate() sets.
 */
#include "vjobuidelegate.h"

#include "vjob.h"

VJobUiDelegate::VJobUiDelegate(Flags flags)
    : m_flags(flags)
{
}

VJobUiDelegate::~VJobUiDelegate() = default;

VJob *VJobUiDelegate::job() const
{
    // Null as well when the parent is not a VJob.
    return qobject_cast<VJob *>(parent());
}

bool VJobUiDelegate::isAutoErrorHandlingEnabled() const
{
    return m_flags.testFlag(AutoErrorHandlingEnabled);
}

void VJobUiDelegate::setAutoErrorHandlingEnabled(bool enabled)
{
    m_flags.setFlag(AutoErrorHandlingEnabled, enabled);
}

void VJobUiDelegate::showErrorMessage()
{
}
