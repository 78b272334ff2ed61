#pragma once
// Settings of the build: the store's rating host and the application's package identifier (its
// "appId"), and the address of its store page. CMake passes them in; these are the defaults.
#ifndef QUILLMERE_RATING_HOST
#define QUILLMERE_RATING_HOST "apps.vantorel.example"
#endif
#ifndef QUILLMERE_PACKAGE_ID
#define QUILLMERE_PACKAGE_ID "com.quillmere.bingo"
#endif
#ifndef QUILLMERE_STORE_PAGE
#define QUILLMERE_STORE_PAGE "https://apps.vantorel.example/app/com.quillmere.bingo"
#endif

namespace game::build {

inline constexpr const char* kRatingHost = QUILLMERE_RATING_HOST;
inline constexpr const char* kPackageId = QUILLMERE_PACKAGE_ID;
inline constexpr const char* kStorePage = QUILLMERE_STORE_PAGE;

}  // namespace game::build
