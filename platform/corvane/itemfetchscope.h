#pragma once

namespace Corvane {

// What an item fetch loads besides the item's identity, MIME type, size, revision and flags.
class ItemFetchScope
{
public:
    enum AncestorRetrieval {
        None,
        // The direct parent collection, complete.
        Parent,
        // Every ancestor up to the root.
        All,
    };

    bool fullPayload() const;
    void fetchFullPayload(bool fetch = true);
    bool allAttributes() const;
    void fetchAllAttributes(bool fetch = true);
    bool fetchModificationTime() const;
    void setFetchModificationTime(bool fetch);
    bool fetchTags() const;
    void setFetchTags(bool fetch);
    AncestorRetrieval ancestorRetrieval() const;
    void setAncestorRetrieval(AncestorRetrieval retrieval);

private:
    bool m_fullPayload = false;
    bool m_allAttributes = false;
    bool m_modificationTime = true;
    bool m_tags = false;
    AncestorRetrieval m_ancestorRetrieval = None;
};

}
