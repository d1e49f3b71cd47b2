// script/curl_library_internal.h - CurlLibrary, libcurl loaded on the first URL call.
//
// Linking libcurl pulls about thirty shared libraries into every start of the
// program, which most runs never use. The library is opened with dlopen when a
// script first asks for a URL and stays loaded until the process ends.
#pragma once

#include <curl/curl.h>

struct CurlLibrary {
  CURL* (*easyInit)();
  void (*easyCleanup)(CURL*);
  void (*easyReset)(CURL*);
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);

  // The loaded library, or null (logged once per failed attempt) when it is
  // not installed or lacks a function. Call under the caller's lock.
  static const CurlLibrary* get();
};
