// A shared, loaded-once asset (picture, sound, font, scene, theme...), identified by its path.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.hpp"

namespace eg {

class Resource : public Object {
    EG_CLASS(Resource, Object)
public:
    // The packaged path it was loaded from; empty for a resource made in code.
    const std::string& get_path() const { return path_; }
    void set_path(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

template <class T>
using Ref = std::shared_ptr<T>;

}  // namespace eg
