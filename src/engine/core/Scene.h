// Scene: one loaded tree of root objects, built by name from a registered builder.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw::engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int buildIndex() const { return buildIndex_; }
  [[nodiscard]] bool isLoaded() const { return loaded_; }

  // Creates a root object at the end of the root list.
  Object& CreateRoot(std::string name);
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  [[nodiscard]] Object* FindRoot(std::string_view name) const;

 private:
  friend class Object;
  friend class SceneManager;
  friend class Runtime;

  void AdoptRoot(std::unique_ptr<Object> root, int index = -1);
  std::unique_ptr<Object> ReleaseRoot(Object& root);

  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace tw::engine
