#pragma once
// Web addresses the menus open: the site that hosts the privacy policy ("/hc/privacy/") and
// the terms of service ("/hc/toc/"), and the store's details page (the store dialog adds the
// package id as its "id" query key). Only http and https addresses are accepted when loading.
#include <string>

struct WebSettings {
  std::string siteBaseUrl;      // no trailing slash, e.g. "https://support.example.com"
  std::string storeDetailsUrl;  // e.g. "https://play.google.com/store/apps/details"

  std::string PrivacyPolicyUrl() const { return siteBaseUrl + "/hc/privacy/"; }
  std::string TermsOfServiceUrl() const { return siteBaseUrl + "/hc/toc/"; }
};
