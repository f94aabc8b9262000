// One BeginUpdateResourceW .. EndUpdateResourceW session that replaces all of a file's
// resources. Changes reach the file only through commit(); an update that is dropped is discarded.
//
// Single resources are not removed through UpdateResourceW(..., NULL, 0): Wine merges the file's
// own resources back in when the update ends, so a removed image would stay. Starting from no
// resources and writing every one that stays behaves the same everywhere.
#pragma once

#include "tools/PeImage.h"

class ResourceUpdate {
public:
    // Throws the reason (Text) when the file cannot be opened for update.
    explicit ResourceUpdate(const Text& path);
    ~ResourceUpdate();
    ResourceUpdate(const ResourceUpdate&) = delete;
    ResourceUpdate& operator=(const ResourceUpdate&) = delete;

    // Throws the reason (Text).
    void put(const ResourceEntry& resource);
    void commit();

private:
    void* m_update = nullptr;
};
