// One BeginUpdateResourceW .. EndUpdateResourceW session on a file. Changes reach the file
// only through commit(); an update that is dropped is discarded.
#pragma once

#include "tools/BrandPlan.h"

class ResourceUpdate {
public:
    // Throws the reason (Text) when the file cannot be opened for update.
    explicit ResourceUpdate(const Text& path);
    ~ResourceUpdate();
    ResourceUpdate(const ResourceUpdate&) = delete;
    ResourceUpdate& operator=(const ResourceUpdate&) = delete;

    // Throws the reason (Text).
    void apply(const ResourceChange& change);
    void commit();

private:
    void* m_update = nullptr;
};
