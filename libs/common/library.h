#pragma once
// Loading the system's libraries by name.
//
// A caller names a library the way the modules always have ("Penwold.dll",
// or just "Penwold"); it is looked for only in the program's own folder, as
// <folder>/Penwold.so, never in the current folder or on a search path, where
// a planted library would be picked up. Each library is opened with local
// symbol scope and exports are looked up per handle, because several
// libraries export the same names.
#include <string>

#include "libs/common/tess_export.h"

namespace tess {

using LibHandle = void*;

// The folder the system's libraries are loaded from: the folder this shared
// piece itself was loaded from, which is the program's folder (every program
// and library of the system is built into one folder), unless a test set
// another one.
TESS_EXPORT std::string libraryFolder();
TESS_EXPORT void setLibraryFolder(const std::string& folder);

// The file a bare library name maps to, or "" when the name is not bare
// (contains '/' or '\\', or is empty).
TESS_EXPORT std::string libraryPathFor(const std::string& bareName);

// Null when the name is not bare or the library cannot be loaded.
TESS_EXPORT LibHandle loadLibrary(const char* bareName);
// Null when handle is null or the export is missing.
TESS_EXPORT void* findExport(LibHandle handle, const char* exportName);
// Nothing happens for a null handle.
TESS_EXPORT void freeLibrary(LibHandle handle);
// Loads a library once per path and keeps it until the process ends: for a
// library whose windows or code still run after the caller has returned.
// Null when it cannot be loaded (a later call tries again).
TESS_EXPORT LibHandle keepLibrary(const char* bareName);

// Typed lookup: findExportAs<bool(*)(const char*)>(h, "Fun_AntiOrder").
template <typename Fn>
Fn findExportAs(LibHandle handle, const char* exportName) {
    return reinterpret_cast<Fn>(findExport(handle, exportName));
}

}  // namespace tess

// Owns one loaded library; the destructor frees it. Created on the stack of a
// command handler, or with new and never deleted when the library must stay
// loaded (it leaves a window or a menu behind).
class LibHolder {
public:
    explicit LibHolder(tess::LibHandle handle = nullptr) : m_hModule(handle) {}
    explicit LibHolder(const char* bareName) : m_hModule(tess::loadLibrary(bareName)) {}
    LibHolder(const LibHolder&) = delete;
    LibHolder& operator=(const LibHolder&) = delete;
    virtual ~LibHolder() {
        tess::freeLibrary(m_hModule);
        m_hModule = nullptr;
    }
    tess::LibHandle handle() const { return m_hModule; }
    operator tess::LibHandle() const { return m_hModule; }
    template <typename Fn>
    Fn find(const char* exportName) const { return tess::findExportAs<Fn>(m_hModule, exportName); }

private:
    tess::LibHandle m_hModule;
};

// Owns one object that another library created (a reader, a file set, ...);
// the destructor deletes it through the object's own virtual destructor, so it
// is freed by the library that made it.
template <typename T>
class ReaderHolder {
public:
    explicit ReaderHolder(T* object = nullptr) : m_pObject(object) {}
    ReaderHolder(const ReaderHolder&) = delete;
    ReaderHolder& operator=(const ReaderHolder&) = delete;
    virtual ~ReaderHolder() {
        if (m_pObject) delete m_pObject;
        m_pObject = nullptr;
    }
    // Deletes the object held (if any) and holds object instead: a holder
    // of an array allocated at once starts empty and is filled later.
    void reset(T* object = nullptr) {
        if (object == m_pObject) return;
        if (m_pObject) delete m_pObject;
        m_pObject = object;
    }
    T* operator->() const { return m_pObject; }
    T* get() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }

private:
    T* m_pObject;
};
