// SPDX-License-Identifier: GPL-3.0-or-later
// After the first visit the page opens without the network, and can be installed: the service
// worker keeps the site's files.
if ("serviceWorker" in navigator)
    addEventListener("load", () => navigator.serviceWorker.register("sw.js"));
