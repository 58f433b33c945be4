<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>corvaneclient</name>
    <message>
        <source>Give help for the specified command</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of the command</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dangerous or destructive operations are not allowed</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set %1="%2" in environment</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assume that a collection is specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assume that an item is specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run without making any actual changes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options for command</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[options]</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot specify as both an item and a collection</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%2, see 'help %1'</source>
        <comment>@info:shell %1 is subcommand name, %2 is error message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%3, see '%1 help %2'</source>
        <comment>@info:shell %1 is application name, %2 is subcommand name, %3 is error message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid collection/item argument '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save location '%1' exists but is not a directory</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create save directory '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ("/%2")</source>
        <comment>@info:shell 1=collection ID, 2=collection path</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Corvane collection format '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (root)</source>
        <comment>@info:shell 1=collection ID</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ("%2")</source>
        <comment>@info:shell 1=collection ID, 2=collection name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No command specified (try '%1 --help')</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown command '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambiguous command '%1', possibilities are '%2'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available commands are:</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to standard output: %1</source>
        <comment>@info:shell %1 is the system's reason</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add items to a collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>new</source>
        <comment>@info:shell ID of a collection a dry run would create</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base directory for input files/directories, default is current</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>directory</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat mode, do not duplicate subdirectory structure</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIME type of added items, default is to auto-detect</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mimetype</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection to add to: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files or directories to add to the collection</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing collection argument</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file or directory arguments</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid MIME type argument '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base directory '%1' not found</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot fetch target collection, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root folder is %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more directories to process</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory ‘%1’ no longer exists</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need to create collection for '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching collection "%3" in parent %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed maildir folder name to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating collection "%3" under parent %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more files to process</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot determine MIME type of file ‘%1’</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot determine parent collection for file ‘%1’</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating item in collection %1 "%2" from '%3' size %4</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add ‘%1’, %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added file '%2' as item %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a directory</source>
        <comment>@info:shell kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a FIFO</source>
        <comment>@info:shell kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <comment>@info:shell kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a character device</source>
        <comment>@info:shell kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block device</source>
        <comment>@info:shell kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file of an unknown kind</source>
        <comment>@info:shell kind of file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is %2, not a regular file</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory ‘%1’ cannot be read, %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File ‘%1’ cannot be read</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link that loops back on itself</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link to ‘%2’, which does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link to a directory, which add does not follow</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link to %2, not to a regular file</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it cannot be read, %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped ‘%1’: its name is not valid UTF-8</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File ‘%1’ does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Corvane agents</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List all agents</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set state "online" or "offline" for specified agents</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get state for the specified agent</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show information about the specified agent</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart the specified agent</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agents to operate on</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[agents...]</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No agents or options specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No option specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid state '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No agent exists with the identifier '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID:      </source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:    </source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status:  </source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or update attributes for a collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the collection attributes (the default operation)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an attribute</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify an existing attribute</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete an existing attribute</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or interpret the attribute value as hex encoded</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current folder attributes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check current against saved folder attributes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore changed folder attributes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments for the operation</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>args...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one operation mode option may be specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No attribute name/value specified to add</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No attribute name specified to delete</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No attribute name/value specified to modify</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many arguments specified, from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex encoded string expected, but length %1 is not even</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex encoded value contained invalid characters</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection %2 already has an attribute '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection %2 has no attribute '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection %1 has no attributes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 attribute:</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Collection %2 has %1 attributes:</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Found %1 current Corvane collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save backup list to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving collection attributes to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved attributes for %1 collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read saved attributes from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run '%1 %2 --backup' first</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading saved attributes from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read attributes for %1 collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking current collection attributes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder '%1' had attributes but is no longer present</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot fetch collection %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection "%2" changed ID from %1 to %3</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder "%1" attribute "%2" added %3</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder  "%1" attribute "%2" changed from %3 to %4</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Folder "%2" needs update of %1 attribute</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Folder "%2" needs update of %1 attributes</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Folder "%2" updating %1 attribute</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Folder "%2" updating %1 attributes</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No collection attributes need to be restored</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection attributes needed to be restored</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Attributes need to be restored for %1 collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Attributes need to be restored for %1 collections</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Attribute changes are required, execute the command:&lt;nl/&gt;&lt;bcode&gt;  %1 %2 --restore&lt;/bcode&gt;&lt;nl/&gt;to implement the changes.</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Attributes were restored for %1 collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Attributes were restored for %1 collections</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot list any collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy collections or items into a new collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing collections or items to move</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing collections or items to copy</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>source...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination collection to move into</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination collection to copy into</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing source/destination arguments</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more sources to process</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot resolve destination collection '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot resolve source '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving contents of %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying contents of %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving collection %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying collection %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy/move from '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot fetch subcollections of '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sub-collections to copy/move</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Moving %1 sub-collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Moving %1 sub-collections</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copying %1 sub-collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Copying %1 sub-collections</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No more sub-collections to process</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy/move sub-collection '%2' from '%1', %3</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot fetch items of '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items to process</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Moving %1 item</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Moving %1 items</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copying %1 item</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Copying %1 items</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot copy/move items from '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent collection to create in</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>collection</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection to create, either as a path or a name (with a parent specified)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection argument (with parent) cannot be a path</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection argument (without parent) must be a path</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New collection name not specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot fetch parent collection '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating a maildir folder named '%1' may not work</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error creating collection '%1' under '%2', %3</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error getting path of new collection, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created new collection '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete a collection or an item</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection or item</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing collection/item argument</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot delete the root collection</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: collection %1 would have been deleted</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid item/collection syntax '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection deleted successfully</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item deleted successfully</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find '%1' as a collection or item</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: item %1 would have been deleted</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump a collection to a directory structure</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump email messages in maildir directory structure</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dump items with Corvane category URLs, otherwise text names</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate even if destination directory is not empty</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection to dump: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The destination directory to dump to</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No destination directory specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory '%1' not found or not a directory</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory '%1' is not empty (use '-f' to force operation)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection %1 cannot contain items</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection %1 contains no items</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item '%1' has no payload</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save file '%1': %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create directory '%1': %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create directory '%1': a symbolic link is in its place, and a dump never follows links in its destination</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit the raw payload for the specified item using $EDITOR</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot launch text editor '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text editor '%1' was ended by signal %2, nothing was saved</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text editor '%1' exited with status %2, nothing was saved</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item to edit</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No item specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No result found for item '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDITOR environment variable needs to be set</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the payload to a temporary file, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the edited payload back, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: changes to item '%1' would have been saved</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes to item '%1' have been saved</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the changes to item '%1', %2; the edited payload is kept in ‘%3’</source>
        <comment>@info:shell %1 is the item, %2 why it was not saved, %3 a file name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export a collection to an XML file</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection to export: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file to export to</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No export file specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defined %1 change data patterns for %2 config file names</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot locate user configuration directory</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration directory '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No applicable configuration files found</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing config file '%1'...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group "%1" for folder "%2" renamed to "%3"</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename group "%1" for folder "%2" which no longer exists</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 groups were renamed</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot update "%1" in group "%2" for folder "%3" which no longer exists</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated "%1" in group "%2" for folder "%3" to %4</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 settings values were changed</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write new configuration file '%1': %2</source>
        <comment>@info:shell %2 is the system's reason</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save, check or restore Corvane folder IDs</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current folder ID assignments</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check current against saved folder ID assignments</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore configuration files with changed folder ID assignments</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One of the 'backup', 'check' or 'restore' options must be specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one of the 'backup', 'check' or 'restore' options may be specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read saved list from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading saved folder paths from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read %1 saved collection paths</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write current list to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving folder paths to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1 collection folder paths</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder "%1" changed ID from %2 to %3</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder "%1" was ID %2 but is no longer present</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No folder IDs have changed</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 folder IDs have changed</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration changes are required (%1 group renames and %2 settings changes)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit all running PIM applications and stop the Corvane server, then&lt;nl/&gt;execute the command:&lt;nl/&gt;&lt;bcode&gt;  %1 %2 --restore&lt;/bcode&gt;&lt;nl/&gt;to implement the changes.</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No configuration changes are required</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run '%1 %2 --check' first</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore incomplete: %1 of %2 configuration files were not replaced</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore finished</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved folder list '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current folder list '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current folder list '%1' is older than saved folder list '%2'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New configuration file '%1' does not exist, or is older than folder list '%2'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking whether the Corvane server is running...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutting down Corvane server</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Corvane server did not stop within %1 seconds; no configuration file was changed</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane server is stopped</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating %1 configuration files in '%2'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing old '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying new '%2' to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy new '%2' to '%1': %3</source>
        <comment>@info:shell %3 is the system's reason</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove copied file '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand or modify a contact group</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the expanded contact group (the default operation)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a contact to the group</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete a contact from the group</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove unknown item references from the group</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email comment (name) for an added item</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brief output (for 'expand', email addresses only)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact group item, an ID or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing group argument</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one of the 'expand', 'add', 'delete' or 'clean' options may be specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items specified to add</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one item may be specified to add with 'comment'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items specified to delete</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 'comment' option is only allowed with 'add'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find '%1' as an item</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item '%1' is not a contact group</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item '%1' has no contact group payload</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors occurred, group not updated</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group %1 "%5" has %2 groups, %3 references and %4 data items:</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items could be fetched</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding to group %1 "%2":</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot search for email '%1', %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple contacts found for '%1', using the first one</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot fetch requested item %1, %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item %1 is not a contact item</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing from group %1 "%2":</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to remove for email '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning references from group %1 "%2":</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group %1 "%5" now has %2 groups, %3 references and %4 data items</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(item has no Addressee payload)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unknown referenced item)</source>
        <comment>@item:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(invalid referenced item)</source>
        <comment>@item:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import an XML file</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parent collection under which to import the file</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file to import</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parent collection specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No import file specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid XML file, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to fetch parent collection, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing the collections of the exported root</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing collection '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid parent for collection with remote ID '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to fetch children of parent collection, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection '%1' already exists</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating collection '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create collection '%1' with remote ID '%2', %3</source>
        <comment>@info:shell %1 is a collection name, %2 its remote ID, %3 why it failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing items for '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error creating item, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to fetch the tags, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create a tag, %1</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created tag '%1' ID %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created item '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show full information for a collection or item</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ChangeItem</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CreateItem</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeleteItem</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ChangeColl</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CreateColl</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeleteColl</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LinkItem</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnlinkItem</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collections or items to display</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entity...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collections or items specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No information available for collection root</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection</source>
        <comment>@info:shell entity type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIME</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote ID</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rights</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unread</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <comment>@info:shell entity type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revision</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payload</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List sub-collections and/or items in a specified collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List more detailed information</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List only sub-collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List only contained items</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List sub-collections recursively</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection to list: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recursive list can only be used for collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection %1 has no sub-collections</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 recursive sub-collection:</source>
        <comment>@info:shell output section header 1=count, 2=collection</comment>
        <extracomment>English plural: Collection %2 has %1 recursive sub-collections:</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 sub-collection:</source>
        <comment>@info:shell output section header 1=count, 2=collection</comment>
        <extracomment>English plural: Collection %2 has %1 sub-collections:</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Collection %1 has no items</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 item:</source>
        <comment>@info:shell output section header 1=count, 2=collection</comment>
        <extracomment>English plural: Collection %2 has %1 items:</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>MIME type</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modification Time</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move collections or items into a new collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename a collection</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection to rename</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name for collection</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name not specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection renamed successfully</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not an entry of the list</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its ID is out of range</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its percent-encoding is broken</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be read from there on</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved list '%1' is empty</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 of '%2' cannot be read: %3</source>
        <comment>@info:shell %1 is a line number, %3 the reason</comment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 more line of '%2' cannot be read</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: %1 more lines of '%2' cannot be read</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Show the raw payload of an item</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item has no main body part</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items to show</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item...</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use raw payload (disables quoted-printable decoding)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No result returned for item '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List or modify tags</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brief output, tag names or IDs only</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brief output, tag URLs only</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List all known tags (the default operation)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add named tags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete tags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the current tags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the saved tags (into a new database)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID for a tag to be added (default automatic)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>id</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retain intermediate tags added when the 'id' option is used</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of a tag to add, or the name, ID or URL of a tag to delete</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[TAG...]</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid value for the 'id' option</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 'brief' and 'urls' options cannot both be specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one of the 'list', 'add', 'delete', or 'backup'/'restore' options may be specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tags specified to add</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple tags cannot be specified to add with 'id'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tags specified to delete</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 'retain' option can only be used with 'add' or 'restore'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 'id' option can only be used with 'add'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No saved tags to restore</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read saved tags from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading saved tags from '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read %1 saved tags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tags found</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <comment>@info:shell column header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %1 current Corvane tags</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved tags to '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags restored</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag '%1' ID %2 is restored already</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A tag named '%1' ID %2 already exists</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add tag '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create a tag with ID %1, sequence already at ID %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag could not be created with the requested ID</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added tag '%1' ID %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted tag '%1' ID %2</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag to delete '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag to delete ID %1 does not exist</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update an item's payload from a file</source>
        <comment>info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The item to update, an ID or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File to update the item from</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file specified</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry run: item '%1' would have been updated from ‘%2’</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item updated successfully</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter commands in an interactive shell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many nested shells (at most %1)</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid command</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid item syntax '%1'</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Client</source>
        <comment>@title program name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A command-line/shell client for Corvane</source>
        <comment>@info:shell short description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original author</source>
        <comment>@info:credit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage commands</source>
        <comment>@info:credit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintenance commands</source>
        <comment>@info:credit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command to execute</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments for command</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[args]</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See '%1 help' for available commands.
See '%1 help command' for information on a specific command.</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File ‘%1’ is too large for the store, which takes at most %2 bytes for one item</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notice</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>info</source>
        <comment>@info:shell</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
