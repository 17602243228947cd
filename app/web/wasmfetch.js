// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly asked for as index.html preloads it, so that each browser takes the preload for
// it and fetches it once: WebKit takes a preload only for a request of its mode and credentials,
// with no Origin sent for either, and a request of the site's own without CORS ("no-cors"), with
// credentials, is that in every engine. The answer, of the same origin, stays readable.
Module.instantiateWasm = (imports, receiveInstance) => {
    const wasm = () => fetch("ampacity.wasm", { mode: "no-cors", credentials: "include" });
    WebAssembly.instantiateStreaming(wasm(), imports)
        // From a host that gives it another type than application/wasm, as bytes.
        .catch(() => wasm()
            .then((response) => response.arrayBuffer())
            .then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then((result) => receiveInstance(result.instance, result.module));
    return {};
};
