// The page around the program: checks that the browser can run it, downloads velorin.wasm with
// a progress bar, starts the program on a container that fills the window, and shows the closing
// notice when the program ends (window.velorinClosed, called at Exit) or the failure notice.
"use strict";
(function () {
    const $ = (id) => document.getElementById(id);
    const notices = ["loading", "unsupported", "closed", "failed"];
    function show(id) {
        for (const notice of notices)
            $(notice).hidden = notice !== id;
        $("screen").hidden = id !== "screen";
    }
    function megabytes(bytes) {
        return (bytes / 1e6).toFixed(1);
    }
    function canRun() {
        if (typeof WebAssembly !== "object")
            return false;
        try {
            const canvas = document.createElement("canvas");
            return !!(canvas.getContext("webgl") || canvas.getContext("experimental-webgl"));
        } catch (e) {
            return false;
        }
    }
    function fail(reason) {
        console.error("Velorin stopped:", reason);
        $("reason").textContent = String(reason);
        show("failed");
    }

    // The server may send the program compressed: its Content-Length is then not the size the
    // reader counts, so the page carries the program's own size.
    async function download(url, bytes) {
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(url + ": " + response.status + " " + response.statusText);
        const reader = response.body.getReader();
        const data = new Uint8Array(bytes);
        let received = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            if (received + value.length > bytes)
                throw new Error(url + ": larger than the " + bytes + " bytes the page expects");
            data.set(value, received);
            received += value.length;
            $("progress").value = Math.min(100, (100 * received) / bytes);
            $("status").textContent = "Letöltés · Downloading " + megabytes(received) + " / " + megabytes(bytes) + " MB";
        }
        if (received !== bytes)
            throw new Error(url + ": " + received + " bytes instead of " + bytes);
        return data;
    }
    function script(url) {
        return new Promise((resolve, reject) => {
            const element = document.createElement("script");
            element.src = url;
            element.onload = resolve;
            element.onerror = () => reject(new Error(url + " did not load"));
            document.head.appendChild(element);
        });
    }

    async function start() {
        const bytes = Number(document.body.dataset.wasmBytes);
        const [wasm] = await Promise.all([download("velorin.wasm", bytes), script("velorin.js")]);
        $("status").textContent = "Indítás… · Starting…";
        const compiled = await WebAssembly.compile(wasm);
        const screen = $("screen");
        show("screen"); // Qt sizes its screen from the container: shown before the start
        window.velorinStarted = performance.now();
        await createQtAppInstance({
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled), fail);
                return {};
            },
            locateFile: (file) => file,
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
            onAbort: fail,
            quit(code, exception) {
                if (code !== 0 || (exception && exception.name !== "ExitStatus"))
                    fail(exception || "exit code " + code);
            },
            preRun: [
                (module) => {
                    module.qtContainerElements = [screen];
                    module.qtFontDpi = 96;
                },
            ],
        });
    }

    window.velorinClosed = () => show("closed");
    $("again").href = location.pathname;
    if (!canRun()) {
        show("unsupported");
        return;
    }
    start().catch(fail);
})();
