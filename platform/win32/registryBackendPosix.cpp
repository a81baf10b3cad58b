// The registry front's backend on Linux: an in-memory tree under the root
// that stands in for HKEY_LOCAL_MACHINE, with the system registry's rules
// (see docs/layout.md, "The Windows build").  A handle holds its key: a key
// deleted while it is open answers ERROR_KEY_DELETED, even once a key of
// the same name has been made again.
#ifndef _WIN32

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/registryBackend.h"

namespace nQVWIN000Backend {
namespace {

constexpr int32_t kSuccess = 0;
constexpr int32_t kFileNotFound = 2;
constexpr int32_t kMoreData = 234;
constexpr int32_t kNoMoreItems = 259;

struct tValue {
  uint32_t type = 0;
  std::vector<uint8_t> bytes;
};

struct tNode {
  std::u16string name;  // as first written
  bool deleted = false;
  std::map<std::u16string, std::shared_ptr<tNode>> children;  // by folded name
  std::map<std::u16string, tValue> values;                    // by folded name
};

std::mutex& treeMutex() {
  static std::mutex m;
  return m;
}
// Lives for the process: handles may outlive tests.
std::shared_ptr<tNode>& root() {
  static auto* r = new std::shared_ptr<tNode>(std::make_shared<tNode>());
  return *r;
}

// Walks folded names from the root; with create, missing keys are made
// under the names as written.
std::shared_ptr<tNode> walk(const std::vector<std::u16string>& path, bool create) {
  std::shared_ptr<tNode> n = root();
  for (const std::u16string& part : path) {
    const std::u16string key = foldRegistryName(part);
    auto it = n->children.find(key);
    if (it == n->children.end()) {
      if (!create) return nullptr;
      auto child = std::make_shared<tNode>();
      child->name = part;
      it = n->children.emplace(key, std::move(child)).first;
    }
    n = it->second;
  }
  return n;
}

void markDeleted(tNode& n) {
  n.deleted = true;
  for (auto& [name, child] : n.children) markDeleted(*child);
}

bool isString(uint32_t type) { return type == 1 || type == 2 || type == 7; }  // REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ

}  // namespace

struct tRegistryKeyRef {
  std::shared_ptr<tNode> node;
  std::vector<std::u16string> path;  // folded, as resolved from the root
};

int32_t registryOpenKey(tRegistryKeyRef* parent, const std::vector<std::u16string>& path, bool view32,
                        uint32_t /*access*/, tRegistryKeyRef** key) {
  std::lock_guard<std::mutex> g(treeMutex());
  if (parent != nullptr && parent->node->deleted) return kRegistryKeyDeleted;
  std::vector<std::u16string> full = parent != nullptr ? parent->path : std::vector<std::u16string>();
  full.insert(full.end(), path.begin(), path.end());
  if (view32) redirectRegistryPath32(full);
  for (std::u16string& p : full) p = foldRegistryName(p);
  std::shared_ptr<tNode> n = walk(full, false);
  if (n == nullptr) return kFileNotFound;
  *key = new tRegistryKeyRef{std::move(n), std::move(full)};
  return kSuccess;
}

void registryCloseKey(tRegistryKeyRef* key) {
  std::lock_guard<std::mutex> g(treeMutex());
  delete key;
}

int32_t registryQueryValue(tRegistryKeyRef* key, const std::u16string& name, uint32_t* type, uint8_t* data,
                           uint32_t* size) {
  std::lock_guard<std::mutex> g(treeMutex());
  const tNode& n = key != nullptr ? *key->node : *root();
  if (n.deleted) return kRegistryKeyDeleted;
  const auto it = n.values.find(foldRegistryName(name));
  if (it == n.values.end()) return kFileNotFound;
  const tValue& v = it->second;
  if (type != nullptr) *type = v.type;
  const auto stored = static_cast<uint32_t>(v.bytes.size());
  if (data == nullptr) {
    if (size != nullptr) *size = stored;
    return kSuccess;
  }
  if (*size < stored) {
    *size = stored;
    return kMoreData;
  }
  if (stored > 0) std::memcpy(data, v.bytes.data(), stored);
  // The system ends a string that was stored without its terminator when
  // the buffer has room for one more unit; the size answered stays the
  // stored size.
  if (isString(v.type) && stored >= 2 && *size - stored >= 2 &&
      (v.bytes[stored - 2] != 0 || v.bytes[stored - 1] != 0)) {
    data[stored] = 0;
    data[stored + 1] = 0;
  }
  *size = stored;
  return kSuccess;
}

int32_t registryEnumKey(tRegistryKeyRef* key, uint32_t index, char16_t* name, uint32_t* length) {
  std::lock_guard<std::mutex> g(treeMutex());
  const tNode& n = key != nullptr ? *key->node : *root();
  if (n.deleted) return kRegistryKeyDeleted;
  if (index >= n.children.size()) return kNoMoreItems;
  auto it = n.children.begin();
  std::advance(it, index);
  const std::u16string& child = it->second->name;
  if (child.size() + 1 > *length) return kMoreData;
  child.copy(name, child.size());
  name[child.size()] = 0;
  *length = static_cast<uint32_t>(child.size());
  return kSuccess;
}

int32_t registrySetValue(const std::vector<std::u16string>& keyPath, const std::u16string& name, uint32_t type,
                         const uint8_t* data, size_t size) {
  std::lock_guard<std::mutex> g(treeMutex());
  tValue& v = walk(keyPath, true)->values[foldRegistryName(name)];
  v.type = type;
  v.bytes.assign(data, data + size);
  return kSuccess;
}

int32_t registryCreateKey(const std::vector<std::u16string>& keyPath) {
  std::lock_guard<std::mutex> g(treeMutex());
  walk(keyPath, true);
  return kSuccess;
}

void registryDeleteKey(const std::vector<std::u16string>& keyPath) {
  if (keyPath.empty()) return;
  std::lock_guard<std::mutex> g(treeMutex());
  std::vector<std::u16string> parentPath = keyPath;
  parentPath.pop_back();
  const std::shared_ptr<tNode> parent = walk(parentPath, false);
  if (parent == nullptr) return;
  const auto it = parent->children.find(foldRegistryName(keyPath.back()));
  if (it == parent->children.end()) return;
  markDeleted(*it->second);
  parent->children.erase(it);
}

void registryDeleteValue(const std::vector<std::u16string>& keyPath, const std::u16string& name) {
  std::lock_guard<std::mutex> g(treeMutex());
  if (const std::shared_ptr<tNode> n = walk(keyPath, false)) n->values.erase(foldRegistryName(name));
}

bool registryClear() {
  std::lock_guard<std::mutex> g(treeMutex());
  tNode& r = *root();
  for (auto& [name, child] : r.children) markDeleted(*child);
  r.children.clear();
  r.values.clear();
  return true;
}

}  // namespace nQVWIN000Backend

#endif
