/*
 * Stores the shell window's last error text, which the friend class Plugin writes.
 */
#include "core.h"

namespace VelmoraInterface {

Core::Core(QWidget *parent, Qt::WindowFlags flags)
    : VParts::MainWindow(parent, flags)
{
}

Core::~Core() = default;

QString Core::lastErrorMessage() const
{
    return m_lastErrorMessage;
}

} // namespace VelmoraInterface
