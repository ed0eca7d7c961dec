/*
 * Turns the JSON of a scene or template into a tree of template objects, and caches the results by
 * path. TemplateCache::get() reads a file and hands it to Template::parse(), where a
 * TemplateParser builds objects and components in file order and settles references last, once
 * every path is known. An object that names another template sends the parser back into the same
 * cache, so loading is recursive and the cache keeps a stack of the paths in progress. Failures in
 * the text, a field or a reference become a SceneError that carries the place where parsing stood.
 * The build list of scenes is read separately, on first demand.
 */
#include "Template.h"

#include <algorithm>
#include <new>
#include <nlohmann/json.hpp>

#include "Assets.h"
#include "Component.h"
#include "ComponentType.h"
#include "FieldCodec.h"
#include "LoadContext.h"
#include "platform/core/JsonText.h"
#include "platform/core/TextFile.h"

namespace sg {

using json = nlohmann::json;

// The pointers stay owned by the template and are valid only as long as it lives.
std::vector<GameObject*> Template::roots() const {
  std::vector<GameObject*> out;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (parents_[i] < 0) out.push_back(objects_[i].get());
  return out;
}

// Builds one Template from a parsed document, then resolves its references.
class TemplateParser final : public LoadContext {
 public:
  // Holds everything by reference and fills the caller's vectors directly, so the arguments must
  // outlive the parser.
  TemplateParser(std::vector<std::unique_ptr<GameObject>>& objects, std::vector<int>& parents,
                 const std::string& source, const std::filesystem::path& assetRoot, TemplateCache& cache)
      : objects_(objects), parents_(parents), source_(source), assetRoot_(assetRoot), cache_(cache) {}

  void deferReference(std::string path, Check expected, std::string expectedName,
                      std::function<void(Id)> assign) override {
    // An empty path never reaches assign, so the field keeps the value it already had.
    if (path.empty()) return;
    pending_.push_back(
        {std::move(path), std::move(expected), std::move(expectedName), std::move(assign), where_});
  }
  const std::filesystem::path& assetRoot() const override { return assetRoot_; }
  TemplateCache& templates() override { return cache_; }
  void noteAsset(const std::filesystem::path& file) override { cache_.noteUsed(file); }

  // Number of components made so far, which is also the index the next one gets; parse() stores
  // the final value as the template's component count.
  size_t components = 0;

  void parseDocument(const json& doc) {
    where_ = "";
    if (!doc.is_object()) fail("the file must hold a JSON object with \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "objects") fail("unknown key \"" + it.key() + "\" at the top");
    const auto found = doc.find("objects");
    if (found == doc.end() || !found->is_array()) fail("\"objects\" must be an array of objects");
    std::vector<std::string> siblingNames;
    // Roots share one list of sibling names, so repeated root names get numbered paths just as
    // repeated children do.
    for (const auto& o : *found) parseObject(o, -1, "", siblingNames);
    resolve();
  }

 private:
  struct Pending {
    std::string path;
    Check check;
    std::string expectedName;
    std::function<void(Id)> assign;
    std::string where;
  };

  [[noreturn]] void fail(const std::string& message) const {
    throw SceneError(source_ + (where_.empty() ? "" : ": " + where_) + ": " + message);
  }

  // Refuses, before they are made, objects that would take the file over kMaxTemplateObjects: templates
  // that copy templates multiply, and a few kilobytes of them could otherwise ask for millions.
  void makeRoom(size_t more) const {
    // The min keeps the unsigned subtraction from wrapping. With 99990 objects made, 10 are left:
    // a template of 10 still fits and one of 11 is refused.
    if (more > kMaxTemplateObjects - std::min(objects_.size(), kMaxTemplateObjects))
      fail("the file would make more than " + std::to_string(kMaxTemplateObjects) +
           " objects (with those of the templates it copies)");
  }

  // Gives a path segment that tells siblings of the same name apart: three children called "Soul"
  // become "Soul", "Soul[1]" and "Soul[2]". The plain name is what gets recorded, so the count
  // goes on rising.
  static std::string segment(const std::string& name, std::vector<std::string>& siblingNames) {
    int repeats = 0;
    for (const auto& s : siblingNames)
      if (s == name) ++repeats;
    siblingNames.push_back(name);
    return repeats == 0 ? name : name + "[" + std::to_string(repeats) + "]";
  }

  void parseObject(const json& j, int parentIndex, const std::string& parentPath,
                   std::vector<std::string>& siblingNames) {
    // The object's own name is not known yet, so errors up to that point can only name the parent.
    where_ = "object under '" + parentPath + "'";
    if (!j.is_object()) fail("an object must be a JSON object");
    std::shared_ptr<const Template> base;
    if (auto tp = j.find("template"); tp != j.end()) {
      if (!tp->is_string()) fail("\"template\" must be the path of a template file");
      try {
        // May parse another file before it returns. The shared pointer keeps that template alive
        // while its tree is copied below.
        base = cache_.get(tp->get<std::string>());
      } catch (const SceneError& e) {
        // Wraps the inner error, so the message names the copying object first and then the place
        // in the template's own file.
        fail(e.what());
      }
      if (base->roots().size() != 1)
        fail("template " + tp->get<std::string>() + " must have exactly one root");
    }
    std::string name = base ? base->roots().front()->name() : "GameObject";
    if (auto n = j.find("name"); n != j.end()) {
      if (!n->is_string()) fail("\"name\" must be a string");
      name = n->get<std::string>();
      if (name.empty() || name.find('/') != std::string::npos)
        fail("an object name must be non-empty, without '/'");
    }
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") + segment(name, siblingNames);
    where_ = "object '" + path + "'";

    makeRoom(base ? base->objects().size() : 1);  // the object itself is the copy of the base's root
    auto owned = std::make_unique<GameObject>(name);
    GameObject* o = owned.get();
    // An object's id index is its position in objects_, and parents_ runs parallel to it. Both
    // vectors must therefore grow together, in the same order.
    const int index = int(objects_.size());
    o->isTemplate_ = true;
    o->id_ = Id{uint32_t(index), kTemplateGeneration};
    if (parentIndex >= 0) {
      // Raw pointers to objects survive growth of objects_, because the vector moves only the
      // owning pointers and not the objects.
      o->parent_ = objects_[size_t(parentIndex)].get();
      o->parent_->children_.push_back(o);
    }
    objects_.push_back(std::move(owned));
    parents_.push_back(parentIndex);
    byPath_[path] = index;
    // Must come before the keys are read: copyStateFrom() writes to the same root object and would
    // otherwise undo values set by this file.
    if (base) copyTemplate(*base, *o, path);

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      try {
        if (key == "name" || key == "components" || key == "children" || key == "template") {
          continue;
        } else if (key == "tag") {
          FieldCodec<std::string>::load(o->tag_, v, *this);
        } else if (key == "active") {
          FieldCodec<bool>::load(o->activeSelf_, v, *this);
        } else if (key == "position") {
          FieldCodec<glm::vec3>::load(o->localPosition_, v, *this);
        } else if (key == "rotation") {
          FieldCodec<glm::quat>::load(o->localRotation_, v, *this);
        } else if (key == "scale") {
          FieldCodec<glm::vec3>::load(o->localScale_, v, *this);
        } else {
          // fail() throws a SceneError, which the FieldError handler below does not catch, so the
          // message is not wrapped a second time.
          fail("unknown key \"" + key + "\"");
        }
      } catch (const FieldError& e) {
        fail("\"" + key + "\": " + e.what());
      }
    }
    if (auto cs = j.find("components"); cs != j.end()) {
      if (!cs->is_array()) fail("\"components\" must be an array");
      for (const auto& c : *cs) parseComponent(c, *o, path);
    }
    if (auto ch = j.find("children"); ch != j.end()) {
      // parseComponent() left the location at the last component field it read, so it is set back
      // to the object.
      where_ = "object '" + path + "'";
      if (!ch->is_array()) fail("\"children\" must be an array");
      // Starts with the children copied from the template, so an added child is numbered after
      // them: if the template has an "Icon", a new "Icon" gets the path "Icon[1]".
      std::vector<std::string> names;
      for (const GameObject* c : o->children_) names.push_back(c->name_);  // from a template
      for (const auto& c : *ch) parseObject(c, index, path, names);
    }
  }

  // An object made from another template: its whole tree is copied in, with references remapped to the
  // copies; the object's own keys then apply on top and its components and children come after.
  void copyTemplate(const Template& t, GameObject& root, const std::string& rootPath) {
    const auto& src = t.objects();
    IdMap map;
    // Both tables are indexed by the source template's own numbering and hold the ids of the
    // copies; the loop below fills them.
    map.objects.resize(src.size());
    map.components.resize(t.componentCount());
    // made[k] is the copy of src[k]. As parents come before children in the source, a child's
    // parent is always present here when it is looked up.
    std::vector<GameObject*> made(src.size(), nullptr);
    std::vector<Component*> copies;
    const std::string srcRootPrefix = src.front()->path() + "/";
    for (size_t k = 0; k < src.size(); ++k) {
      const GameObject& from = *src[k];
      GameObject* to = &root;
      // The source's root gets no new object, since the caller has already made and registered the
      // one that stands for it.
      if (k > 0) {
        auto owned = std::make_unique<GameObject>(from.name_);
        to = owned.get();
        to->isTemplate_ = true;
        to->id_ = Id{uint32_t(objects_.size()), kTemplateGeneration};
        GameObject* parent = made[size_t(t.parents()[k])];
        to->parent_ = parent;
        parent->children_.push_back(to);
        parents_.push_back(int(parent->id_.index));
        // Swaps the source root's name for the new root's path: with "Soul/Face" copied under
        // "Canvas/Panel", the prefix "Soul/" is cut and the entry is "Canvas/Panel/Face". The size
        // is read before the push, when it still equals the new object's index.
        byPath_[rootPath + "/" + from.path().substr(srcRootPrefix.size())] = int(objects_.size());
        objects_.push_back(std::move(owned));
      }
      made[k] = to;
      map.objects[k] = to->id_;
      to->copyStateFrom(from);
      for (const auto& fc : from.components_) {
        auto copy = fc->clone();
        Component* c = copy.get();
        c->object_ = to;
        // The clone needs its own id and owner, since it now belongs to this file's numbering. The
        // top bit marks a component, so object 2 and component 2 have different ids.
        c->id_ = Id{uint32_t(components) | IdMap::kComponentBit, kTemplateGeneration};
        ++components;
        // Masking off the component bit gives the slot in the table: source index 0x80000002 fills
        // slot 2.
        map.components[fc->id_.index & ~IdMap::kComponentBit] = c->id_;
        copies.push_back(c);
        to->components_.push_back(std::move(copy));
      }
    }
    // Runs only after the whole tree is copied, because a reference may point to an object or
    // component that comes later in the tree and has no new id before then.
    for (Component* c : copies)
      for (const FieldInfo& f : c->type_->fields())
        if (f.remap) f.remap(*c, map);
  }

  void parseComponent(const json& j, GameObject& o, const std::string& path) {
    where_ = "object '" + path + "'";
    if (!j.is_object()) fail("a component must be a JSON object");
    auto t = j.find("component");
    if (t == j.end() || !t->is_string()) fail("a component needs \"component\": the name of its type");
    const std::string typeName = t->get<std::string>();
    const ComponentType* type = ComponentRegistry::find(typeName);
    if (!type) fail("unknown component type \"" + typeName + "\"");
    // A type may give no instance, which is reported as an error in the file.
    auto made = type->make();
    if (!made) fail("component type \"" + typeName + "\" cannot be placed by itself");
    Component* c = made.get();
    c->setType(type);
    c->object_ = &o;
    c->id_ = Id{uint32_t(components) | IdMap::kComponentBit, kTemplateGeneration};
    ++components;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "component") continue;
      // Set for each field, so an error names it exactly, and so does a reference deferred while
      // it loads, which stores this text for later.
      where_ = "object '" + path + "': field '" + typeName + "." + key + "'";
      try {
        // Handled here because it is a member of the component itself and is not looked up among
        // the type's declared fields.
        if (key == "enabled") {
          FieldCodec<bool>::load(c->enabled_, it.value(), *this);
          continue;
        }
        const FieldInfo* f = type->field(key);
        if (!f || !f->load) fail("unknown field");
        f->load(*c, it.value(), *this);
      } catch (const SceneError&) {
        throw;
      } catch (const std::exception& e) {
        // FieldError, and whatever else a field's loading meets (a file name the system refuses...).
        fail(e.what());
      }
    }
    // Attached only after its fields have loaded. Moving the owner leaves the component where it
    // is, so pointers to it remain valid.
    o.components_.push_back(std::move(made));
  }

  void resolve() {
    for (auto& p : pending_) {
      // Brings back the location of the field that asked, since by now where_ holds the last place
      // parsed.
      where_ = p.where;
      auto found = byPath_.find(p.path);
      if (found == byPath_.end()) fail("reference to '" + p.path + "', which is not in this file");
      GameObject& target = *objects_[size_t(found->second)];
      // Without a check the reference is to the object, so its own id is handed over and its
      // components are not searched.
      if (!p.check) {
        p.assign(target.id_);
        continue;
      }
      bool assigned = false;
      for (const auto& c : target.components_) {
        if (p.check(*c)) {
          p.assign(c->id_);
          assigned = true;
          break;
        }
      }
      if (!assigned) fail("'" + p.path + "' has no " + p.expectedName + " component");
    }
  }

  std::vector<std::unique_ptr<GameObject>>& objects_;
  std::vector<int>& parents_;
  const std::string& source_;
  const std::filesystem::path& assetRoot_;
  TemplateCache& cache_;
  std::string where_;
  // Full path to index in objects_, for copied objects as well as those written in this file, so a
  // reference can reach inside a copied template.
  std::map<std::string, int> byPath_;
  std::vector<Pending> pending_;
};

std::unique_ptr<Template> Template::parse(const json& document, const std::string& source,
                                          const std::filesystem::path& assetRoot, TemplateCache& cache) {
  auto t = std::make_unique<Template>();
  t->source_ = source;
  // The parser keeps references to the new template's members, and t owns them until the return.
  // If parsing throws, the half-built template is freed with it.
  TemplateParser parser(t->objects_, t->parents_, t->source_, assetRoot, cache);
  parser.parseDocument(document);
  t->componentCount_ = parser.components;
  return t;
}

namespace {
// Puts the source name in front of a syntax error, so callers have one exception type to handle
// for bad text and bad content.
json parseDocument(std::string_view text, const std::string& source) {
  try {
    return parseJson(text);
  } catch (const JsonError& e) {
    throw SceneError(source + ": " + e.what());
  }
}
}  // namespace

std::unique_ptr<Template> Template::parseText(std::string_view text, const std::string& source,
                                              const std::filesystem::path& assetRoot, TemplateCache& cache) {
  return parse(parseDocument(text, source), source, assetRoot, cache);
}

// ---- cache --------------------------------------------------------------------------------------

TemplateCache::TemplateCache(std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {}

const AtlasIndex& TemplateCache::atlas() {
  // If the read throws, atlas_ stays empty and the next call tries again.
  if (!atlas_) atlas_ = AtlasIndex::read(assetRoot_ / AtlasIndex::kFile);
  return *atlas_;
}

namespace {
json readJson(const std::filesystem::path& file) {
  std::string text;
  try {
    text = readTextFile(file);
  } catch (const TextFileError& e) {
    throw SceneError(file.string() + ": cannot be read: " + e.what());
  }
  return parseDocument(text, file.string());
}
}  // namespace

std::shared_ptr<const Template> TemplateCache::get(const std::string& path) {
  // A finished template is found here first, so two objects that copy the same template share one
  // parse.
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
  // A path still on the stack is being parsed further up the call chain. If a copies b and b
  // copies a, the stack is [a, b] when a is asked for again, and the endless recursion stops here.
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end())
    throw SceneError(path + ": the template refers to itself");
  // A leading '/' would make the join below drop the assets folder. The test for ".." looks at the
  // whole text, so a name like "a..b" is refused too.
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
    throw SceneError("'" + path + "' is not a path inside the assets folder");
  const auto file = assetRoot_ / (path + ".json");
  if (const std::string problem = assetFileProblem(file); !problem.empty())
    throw SceneError(file.string() + ": " + problem);
  loading_.push_back(path);
  // Takes the path off the stack on every way out, including a throw; otherwise a later request
  // for a file that failed would be reported as referring to itself. Nested loads pop their own
  // entries first, so the last entry is this one.
  struct Pop {
    std::vector<std::string>& v;
    ~Pop() { v.pop_back(); }
  } pop{loading_};
  std::shared_ptr<const Template> t;
  try {
    t = Template::parse(readJson(file), file.string(), assetRoot_, *this);
  } catch (const SceneError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw SceneError(file.string() + ": not enough memory to load it");
  } catch (const std::exception& e) {
    throw SceneError(file.string() + ": " + e.what());
  }
  // Stored only after success, so a file that failed is read afresh on the next request and does
  // not appear among the used files.
  loaded_[path] = t;
  noteUsed(file);
  return t;
}

void TemplateCache::loadBuildList() {
  if (buildListLoaded_) return;
  // Raised before reading, so the lists are read at most once per cache, even when one of them
  // throws.
  buildListLoaded_ = true;
  // The development scenes list themselves in their own folder, which a release install leaves out.
  for (const auto& file :
       {assetRoot_ / "scenes" / "build.json", assetRoot_ / "scenes" / "dev" / "build.json"})
    loadBuildList(file);
}

void TemplateCache::loadBuildList(const std::filesystem::path& file) {
  // A missing list adds no scenes and is no error.
  if (!std::filesystem::is_regular_file(file)) return;
  const json doc = readJson(file);
  const auto scenes = doc.find("scenes");
  // On a document that is not an object, find() gives end(), so the lookup above may come before
  // the type test.
  if (!doc.is_object() || scenes == doc.end() || !scenes->is_object())
    throw SceneError(file.string() + ": expected {\"scenes\": {\"<index>\": \"<path>\"}}");
  for (auto it = scenes->begin(); it != scenes->end(); ++it) {
    int index = 0;
    try {
      size_t used = 0;
      index = std::stoi(it.key(), &used);
      // The whole key must be a number: for "12a" stoi uses 2 of 3 characters and the key is
      // refused. The throw lands in the handler below, together with stoi's own errors for text
      // and for values too large.
      if (used != it.key().size() || index < 0) throw std::invalid_argument("index");
    } catch (const std::exception&) {
      throw SceneError(file.string() + ": \"" + it.key() + "\" is not a build index");
    }
    if (!it.value().is_string()) throw SceneError(file.string() + ": scene " + it.key() + " must be a path");
    // Compares numbers, not text, and covers both lists: "7" and "07" clash, and so does an index
    // given in each file.
    if (!scenes_.emplace(index, it.value().get<std::string>()).second)
      throw SceneError(file.string() + ": build index " + it.key() + " is listed twice");
  }
}

std::string TemplateCache::scenePath(int buildIndex) {
  loadBuildList();
  auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? std::string() : it->second;
}

std::map<int, std::string> TemplateCache::sceneList() {
  loadBuildList();
  return scenes_;
}

}  // namespace sg
