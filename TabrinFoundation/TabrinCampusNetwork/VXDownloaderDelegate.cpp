/*
 * Gives the reports empty bodies, so a receiver overrides only those it needs and ignores the
 * rest.
 */
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"

VXDownloaderDelegate::~VXDownloaderDelegate() = default;
void VXDownloaderDelegate::downloadingWithRequest(net::HttpRequest&, float) {}
void VXDownloaderDelegate::downloadDidFinishWithRequest(net::HttpRequest&) {}
void VXDownloaderDelegate::downloadDidFailWithRequest(net::HttpRequest&, const net::NetError&) {}
