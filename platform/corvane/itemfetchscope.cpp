/*
 * Holds the choices of what a fetch loads, as independent switches: changing one leaves the others
 * as they are. The item fetch jobs hand out their scope by reference through fetchScope() and pass
 * it to the store when they run, so it must be set up before the job starts.
 */
#include "itemfetchscope.h"

namespace Corvane {

bool ItemFetchScope::fullPayload() const
{
    return m_fullPayload;
}

void ItemFetchScope::fetchFullPayload(bool fetch)
{
    m_fullPayload = fetch;
}

bool ItemFetchScope::allAttributes() const
{
    return m_allAttributes;
}

void ItemFetchScope::fetchAllAttributes(bool fetch)
{
    m_allAttributes = fetch;
}

bool ItemFetchScope::fetchModificationTime() const
{
    return m_modificationTime;
}

void ItemFetchScope::setFetchModificationTime(bool fetch)
{
    m_modificationTime = fetch;
}

bool ItemFetchScope::fetchTags() const
{
    return m_tags;
}

void ItemFetchScope::setFetchTags(bool fetch)
{
    m_tags = fetch;
}

bool ItemFetchScope::fetchRemoteIdentification() const
{
    return m_remoteIdentification;
}

void ItemFetchScope::setFetchRemoteIdentification(bool fetch)
{
    m_remoteIdentification = fetch;
}

bool ItemFetchScope::fetchFlags() const
{
    return m_flags;
}

void ItemFetchScope::setFetchFlags(bool fetch)
{
    m_flags = fetch;
}

bool ItemFetchScope::fetchDetails() const
{
    return m_details;
}

// Switching this off is not enough for bare IDs: the remote ID, flags and modification time are on
// by default too.
void ItemFetchScope::setFetchDetails(bool fetch)
{
    m_details = fetch;
}

ItemFetchScope::AncestorRetrieval ItemFetchScope::ancestorRetrieval() const
{
    return m_ancestorRetrieval;
}

void ItemFetchScope::setAncestorRetrieval(AncestorRetrieval retrieval)
{
    m_ancestorRetrieval = retrieval;
}

}
