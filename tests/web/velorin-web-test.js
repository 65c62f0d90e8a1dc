// Velorin's web build in a real browser: Debian's Chromium, headless, driven over the DevTools
// protocol (playwright-core), loads the site from 127.0.0.1 and works it as a pupil would, once in
// each language. Controls are found by their places in the design geometry of the windows as the
// page lays them out: the bench at the top left, the analyzer below it. Each check prints one
// line; the last line counts them. Screenshots go to the output folder.
//   node velorin-web-test.js <site URL> <output folder>
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const { decodePng } = require("./png.js");

const [siteUrl, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const viewport = { width: 1280, height: 900 };

// Where things are on the page (CSS pixels), from the windows' design geometry.
const at = {
    languageTitle: { x: 640, y: 372 }, // the language dialog's title bar, centred on the page
    languageCombo: { x: 640, y: 441 },
    languageOk: { x: 589, y: 487 },
    benchTitle: { x: 330, y: 12 }, // the bench's title bar, at the page's top left
    benchBody: { x: 6, y: 270 },
    switchOn: { x: 573, y: 126 },
    cs137: { x: 587, y: 233 },
    analyzerBody: { x: 620, y: 700 }, // the analyzer, right below the bench
    plotFrame: { x: 110, y: 330 },
    startStop: { x: 48, y: 384 },
    clear: { x: 48, y: 433 },
    plot: { x: 160, y: 340, width: 470, height: 278 }, // inside the axes, right of the y axis
    plotMenu: { x: 300, y: 450 }, // a right click there opens the plot's menu below and right
    savePicture: { x: 380, y: 463 },
    saveSpectrum: { x: 380, y: 490 },
    openSpectrum: { x: 380, y: 544 },
    // The menu bar is laid out by its texts: Exit's place depends on the language.
    exitMenu: { en: { x: 180, y: 34 }, hu: { x: 221, y: 34 } },
};
// What the page may print that is not a fault: each with its reason.
const expectedWarnings = [
    // Chromium's software WebGL (no GPU here) reports the slow read-back of every frame.
    /GPU stall due to ReadPixels/,
    // Qt's file dialog sorts names with a numeric collator, which Qt for WebAssembly (built
    // without ICU) lacks: the names sort as plain text.
    /Numeric mode unsupported in the posix collation implementation/,
    // At Exit the windows are destroyed while the page still sends the canvas's last pointer
    // events; Qt asks whether the window under them, already gone, is blocked by a modal one.
    /^window == 0 passed\.$/,
];

let passed = 0, failed = 0;
function check(name, ok, detail) {
    if (ok) ++passed;
    else ++failed;
    console.log((ok ? "PASS " : "FAIL ") + name + (detail ? " (" + detail + ")" : ""));
}

async function pixelsOf(page, clip) {
    return decodePng(await page.screenshot({ clip }));
}
function changedPixels(a, b) {
    let changed = 0;
    for (let i = 0; i < a.pixels.length; i += 4)
        if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] || a.pixels[i + 2] !== b.pixels[i + 2])
            ++changed;
    return changed;
}
// A window is there when a point of it has its colour: the title bars' blue, the windows'
// money green, the plot's black.
const colours = { titleBlue: [0x34, 0x8e, 0xd0], moneyGreen: [192, 220, 192], black: [0, 0, 0] };
async function colourAt(page, point, colour) {
    const { pixels } = await pixelsOf(page, { x: point.x, y: point.y, width: 1, height: 1 });
    return colour.every((c, i) => Math.abs(pixels[i] - c) <= 24);
}
// Opens the plot's menu, clicks an item, lets `then` answer what it asks, and returns the
// download that follows: its name and bytes, or null.
async function downloadFrom(page, item, then) {
    await page.mouse.click(at.plotMenu.x, at.plotMenu.y, { button: "right" });
    await page.waitForTimeout(400);
    const download = page.waitForEvent("download", { timeout: 10000 }).catch(() => null);
    await page.mouse.click(item.x, item.y);
    if (then)
        await then();
    const d = await download;
    if (!d)
        return null;
    return { name: d.suggestedFilename(), bytes: fs.readFileSync(await d.path()) };
}

async function waitFor(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
        if (await test())
            return true;
        await new Promise((r) => setTimeout(r, 50));
    }
    return false;
}

async function session(language) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velorin-chromium-"));
    const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync",
                  // Without a GPU, WebGL runs on Chromium's software renderer.
                  "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox"); // Chromium's sandbox refuses to run as root (CI)
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.VELORIN_CHROMIUM || "/usr/bin/chromium",
        headless: true, args, viewport, acceptDownloads: true,
    });
    const page = context.pages()[0] || (await context.newPage());
    const errors = [], warnings = [];
    page.on("console", (m) => {
        if (m.type() === "error") errors.push(m.text());
        else if (m.type() === "warning" && !expectedWarnings.some((w) => w.test(m.text()))) warnings.push(m.text());
    });
    page.on("pageerror", (e) => errors.push("page error: " + e.message));
    const tag = "[" + language + "] ";
    try {
        // The download at 20 Mbit/s, as a school's line may give it: the loading bar shows.
        // (Set on a page of the site itself: a navigation from another origin may start a new
        // renderer that the emulation does not follow.)
        await page.goto(siteUrl + "velorin.png");
        await page.waitForTimeout(200);
        errors.length = 0; // a picture alone makes the browser ask for a /favicon.ico, which no page uses
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", {
            offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8,
        });
        const started = Date.now();
        await page.goto(siteUrl);
        check(tag + "the page's title", (await page.title()) === "Velorin");
        const loadingShown = await waitFor("progress", async () =>
            page.evaluate(() => !document.getElementById("loading").hidden &&
                                document.getElementById("progress").value > 5), 20);
        check(tag + "the loading bar moves", loadingShown);
        await page.screenshot({ path: path.join(outDir, "loading-" + language + ".png") });
        const dialogShown = await waitFor("language dialog", () => colourAt(page, at.languageTitle, colours.titleBlue), 60);
        const loadSeconds = (Date.now() - started) / 1000;
        check(tag + "the language dialog appears", dialogShown, "after " + loadSeconds.toFixed(2) + " s at 20 Mbit/s");
        await cdp.send("Network.emulateNetworkConditions", {
            offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
        });
        await page.screenshot({ path: path.join(outDir, "language-" + language + ".png") });
        await page.waitForTimeout(500); // the dialog takes input once its first frame is up

        if (language === "hu") {
            // The list opens on a click; Magyar is its first entry.
            await page.mouse.click(at.languageCombo.x, at.languageCombo.y);
            await page.waitForTimeout(300);
            await page.keyboard.press("Home");
            await page.keyboard.press("Enter");
            await page.waitForTimeout(300);
        }
        let benchShown = false;
        for (let tries = 0; tries < 3 && !benchShown; ++tries) {
            await page.mouse.click(at.languageOk.x, at.languageOk.y);
            benchShown = await waitFor("bench", () => colourAt(page, at.benchBody, colours.moneyGreen), 5);
        }
        check(tag + "the bench appears", benchShown && (await colourAt(page, at.benchTitle, colours.titleBlue)));
        await page.waitForTimeout(500);
        await page.screenshot({ path: path.join(outDir, "bench-" + language + ".png") });
        const menus = await pixelsOf(page, { x: 0, y: 24, width: 330, height: 20 });

        await page.mouse.click(at.switchOn.x, at.switchOn.y);
        check(tag + "switching the detector on shows the analyzer below the bench",
              await waitFor("analyzer", async () => (await colourAt(page, at.analyzerBody, colours.moneyGreen)) &&
                                                    (await colourAt(page, at.plotFrame, colours.black)), 20));
        await page.mouse.click(at.cs137.x, at.cs137.y);
        await page.waitForTimeout(500);
        const empty = await pixelsOf(page, at.plot);

        await page.mouse.click(at.startStop.x, at.startStop.y);
        await page.waitForTimeout(1500);
        const early = await pixelsOf(page, at.plot);
        await page.waitForTimeout(1500);
        const later = await pixelsOf(page, at.plot);
        const first = changedPixels(empty, early), next = changedPixels(early, later);
        check(tag + "Start: points appear in the plot", first > 50, first + " pixels changed");
        check(tag + "the spectrum goes on growing", next > 0, next + " pixels changed in the next 1.5 s");
        await page.screenshot({ path: path.join(outDir, "analyzer-acquiring-" + language + ".png") });

        await page.mouse.click(at.startStop.x, at.startStop.y);
        await page.waitForTimeout(400);
        const stopped = await pixelsOf(page, at.plot);
        await page.waitForTimeout(800);
        const still = changedPixels(stopped, await pixelsOf(page, at.plot));
        check(tag + "Stop: the spectrum stands still", still === 0, still + " pixels changed after Stop");
        await page.screenshot({ path: path.join(outDir, "analyzer-" + language + ".png") });

        // The plot's menu: Save picture is a download whose bytes are a JPEG.
        const picture = await downloadFrom(page, at.savePicture, null);
        check(tag + "Save picture: a download of 1.jpg", picture && picture.name === "1.jpg", picture && picture.name);
        check(tag + "the picture's bytes are a JPEG", picture && picture.bytes.subarray(0, 3).toString("hex") === "ffd8ff");
        await page.screenshot({ path: path.join(outDir, "picture-saved-" + language + ".png") });
        await page.keyboard.press("Enter"); // the message that says so
        await page.waitForTimeout(300);

        // Save spectrum: the save dialog proposes 1.n42; Enter takes it, and the file is a download.
        const spectrum = await downloadFrom(page, at.saveSpectrum, async () => {
            await page.waitForTimeout(800);
            await page.screenshot({ path: path.join(outDir, "spectrum-dialog-" + language + ".png") });
            await page.keyboard.press("Enter");
        });
        check(tag + "Save spectrum: a download of 1.n42", spectrum && spectrum.name === "1.n42", spectrum && spectrum.name);
        check(tag + "the spectrum is an N42 file", spectrum && spectrum.bytes.toString("utf8").includes("<RadInstrumentData"));
        await page.keyboard.press("Enter");
        await page.waitForTimeout(300);
        if (spectrum)
            fs.writeFileSync(path.join(outDir, "spectrum-" + language + ".n42"), spectrum.bytes);

        // Clear, then Open spectrum with the download as the upload: the counts come back.
        const counted = await pixelsOf(page, at.plot);
        await page.mouse.click(at.clear.x, at.clear.y);
        await page.waitForTimeout(300);
        await page.keyboard.press("Enter"); // erase the whole spectrum? Yes
        await page.waitForTimeout(500);
        const cleared = changedPixels(counted, await pixelsOf(page, at.plot));
        check(tag + "Clear empties the plot", cleared > 50, cleared + " pixels changed");
        if (spectrum) {
            await page.mouse.click(at.plotMenu.x, at.plotMenu.y, { button: "right" });
            await page.waitForTimeout(400);
            const chooser = page.waitForEvent("filechooser", { timeout: 5000 }).catch(() => null);
            await page.mouse.click(at.openSpectrum.x, at.openSpectrum.y);
            const upload = await chooser;
            check(tag + "Open spectrum asks the browser for an upload", upload !== null);
            if (!upload)
                await page.screenshot({ path: path.join(outDir, "no-upload-" + language + ".png") });
            if (upload) {
                await upload.setFiles(path.join(outDir, "spectrum-" + language + ".n42"));
                await page.waitForTimeout(1000);
                const back = changedPixels(counted, await pixelsOf(page, at.plot));
                check(tag + "the uploaded spectrum is shown as it was saved", back === 0, back + " pixels differ");
                await page.screenshot({ path: path.join(outDir, "uploaded-" + language + ".png") });
            }
        }

        // A message box during an acquisition holds it; then Exit leaves the closing notice.
        await page.mouse.click(at.startStop.x, at.startStop.y);
        await page.waitForTimeout(500);
        await page.mouse.click(at.exitMenu[language].x, at.exitMenu[language].y);
        await page.waitForTimeout(500);
        const held = await pixelsOf(page, at.plot);
        await page.waitForTimeout(800);
        const heldChange = changedPixels(held, await pixelsOf(page, at.plot));
        check(tag + "the exit question holds the acquisition", heldChange === 0, heldChange + " pixels changed");
        await page.screenshot({ path: path.join(outDir, "exit-question-" + language + ".png") });
        await page.keyboard.press("Enter"); // Yes
        const closed = await waitFor("closed", () => page.evaluate(() => !document.getElementById("closed").hidden), 10);
        check(tag + "Exit leaves the page that says Velorin has closed", closed);
        await page.screenshot({ path: path.join(outDir, "closed-" + language + ".png") });
        return { menus, loadSeconds };
    } finally {
        check(tag + "no error on the console", errors.length === 0, errors.slice(0, 5).join(" | "));
        check(tag + "no warning beyond the expected ones", warnings.length === 0, warnings.slice(0, 5).join(" | "));
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

(async () => {
    try {
        const english = await session("en");
        const hungarian = await session("hu");
        check("the Hungarian bench's menus read otherwise than the English ones",
              changedPixels(english.menus, hungarian.menus) > 100);
    } catch (e) {
        check("the session ran to its end", false, e.stack);
    }
    console.log(passed + " passed, " + failed + " failed");
    process.exit(failed === 0 ? 0 : 1);
})();
