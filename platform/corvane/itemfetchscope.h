#pragma once

namespace Corvane {

// What an item fetch loads besides the item's ID, MIME type, size and revision. A fetch of
// many items is cheaper the less it loads.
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
    // The remote ID; on unless set otherwise.
    bool fetchRemoteIdentification() const;
    void setFetchRemoteIdentification(bool fetch);
    // The flags; on unless set otherwise.
    bool fetchFlags() const;
    void setFetchFlags(bool fetch);
    // The MIME type, size and revision; on unless set otherwise. Without them, and without
    // the rest, a fetch gives the IDs of items alone, which a long listing of IDs wants.
    bool fetchDetails() const;
    void setFetchDetails(bool fetch);
    AncestorRetrieval ancestorRetrieval() const;
    void setAncestorRetrieval(AncestorRetrieval retrieval);

private:
    bool m_fullPayload = false;
    bool m_allAttributes = false;
    bool m_modificationTime = true;
    bool m_tags = false;
    bool m_remoteIdentification = true;
    bool m_flags = true;
    bool m_details = true;
    AncestorRetrieval m_ancestorRetrieval = None;
};

}
