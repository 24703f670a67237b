#pragma once
// Marks what a library hands to other modules. Everything else stays hidden,
// so two libraries that export the same name (Fun_Create, Fun_CreateMenu)
// never bind to each other's copy.
#define TESS_EXPORT __attribute__((visibility("default")))
#define TESS_C_EXPORT extern "C" __attribute__((visibility("default")))
