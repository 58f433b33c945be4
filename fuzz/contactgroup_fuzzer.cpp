// The contact group payload, which `group` reads from items any program may have stored.

#include "fuzzsupport.h"

#include <contactgroup.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::initialize(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<VContacts::ContactGroup> group = VContacts::ContactGroup::fromData(FuzzSupport::bytes(data, size));
    if (!group) {
        return 0;
    }
    for (qsizetype index = 0; index < group->contactReferenceCount(); ++index) {
        group->contactReference(index).preferredEmail();
    }
    // `group` changes a group and stores it again: what was read must survive that.
    FuzzSupport::require(VContacts::ContactGroup::fromData(group->toData()) == group, "a group written back reads back the same");
    return 0;
}
