#pragma once

#include "vconfig.h"

#include <memory>

// A configuration file shared by everything in a thread that opens it: opening the same file
// again, by any name that leads to it, returns the object already open as long as someone
// still holds it. So a change made through one part of a program is seen by the others, and
// re-reading the file (reparseConfiguration) reaches them all.
class VSharedConfig : public VConfig
{
public:
    using Ptr = std::shared_ptr<VSharedConfig>;

    // Returns the open object for the file, opening it as VConfig's constructor does.
    static Ptr openConfig(const QString &fileName = QString(), OpenFlags mode = FullConfig, Location location = Location::Config);
    // The same in the state folder: what the program remembers between runs, like window sizes.
    static Ptr openStateConfig(const QString &fileName = QString());

private:
    VSharedConfig(const QString &fileName, OpenFlags mode, Location location);
};
