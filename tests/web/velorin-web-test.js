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
    plotLeft: 159, // the plot image's left edge: channel 0's column is 3 right of it
    plotRow: 492, // a row through the plot, as the desktop's end-to-end test drags along
    plotMenu: { x: 300, y: 450 }, // a right click there opens the plot's menu below and right
    savePicture: { x: 380, y: 463 },
    saveSpectrum: { x: 380, y: 490 },
    openSpectrum: { x: 380, y: 544 },
    removeRegion: { x: 380, y: 625 }, // below the disabled Remove comparison
    // The message boxes stand centred over the analyzer, the save dialog over the analyzer's
    // place, the exit question over the bench: a point of each that has its colour only while
    // it is up. A title bar's blue right of its title's text; the save dialog's white file list
    // over the black plot, right of where the message after it stands.
    messageTitle: { x: 440, y: 458 },
    saveDialogList: { x: 580, y: 500 },
    exitTitle: { x: 450, y: 101 },
    statisticsTab: { x: 115, y: 702 },
    spectrumTab: { x: 40, y: 702 },
    regionBoxes: { x: 12, y: 590, width: 78, height: 90 }, // Total, Background, Net: the region's sums
    regionStatistics: { x: 322, y: 338, width: 310, height: 190 }, // the statistics tab's region panel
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
const colours = { titleBlue: [0x34, 0x8e, 0xd0], moneyGreen: [192, 220, 192], black: [0, 0, 0],
                  yellow: [255, 255, 0], white: [255, 255, 255] };
function isColour(pixels, i, colour) {
    return colour.every((c, k) => Math.abs(pixels[i + k] - c) <= 24);
}
async function colourAt(page, point, colour) {
    const { pixels } = await pixelsOf(page, { x: point.x, y: point.y, width: 1, height: 1 });
    return isColour(pixels, 0, colour);
}
// The region's columns in a clip of the plot, as [first, last], or null: the columns with
// yellow in them, but for the cursor's, which is yellow from top to bottom (after a drag it stands
// at the region's end).
function regionColumns(image) {
    const counts = new Array(image.width).fill(0);
    for (let i = 0; i < image.pixels.length; i += 4)
        if (isColour(image.pixels, i, colours.yellow))
            ++counts[(i / 4) % image.width];
    let first = -1, last = -1;
    counts.forEach((count, x) => {
        if (count === 0 || count > image.height * 0.8)
            return;
        if (first < 0) first = x;
        last = x;
    });
    return first < 0 ? null : [first, last];
}
// The dark pixels of a clip: the text in it.
function darkPixels(image) {
    let dark = 0;
    for (let i = 0; i < image.pixels.length; i += 4)
        if (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2] < 200)
            ++dark;
    return dark;
}
// Opens the plot's menu and waits until it is drawn over the plot: its items stand where the
// plot's black was. A click before that may come while the menu's window is not yet in place, and
// closes the menu as a click outside it would.
async function openPlotMenu(page) {
    await page.mouse.click(at.plotMenu.x, at.plotMenu.y, { button: "right" });
    // The items' column, from the first item to the last one clicked: nearly all black on the
    // plot, nearly none under the menu (its text's strokes are black too).
    const column = { x: at.savePicture.x - 40, y: at.savePicture.y - 8, width: 80, height: at.removeRegion.y - at.savePicture.y + 16 };
    return waitFor("the plot's menu", async () => {
        const image = await pixelsOf(page, column);
        let black = 0;
        for (let i = 0; i < image.pixels.length; i += 4)
            if (isColour(image.pixels, i, colours.black))
                ++black;
        return black < image.pixels.length / 4 / 5;
    }, 10);
}
// Opens the plot's menu, clicks an item, lets `then` answer what it asks, and returns the
// download that follows: its name and bytes, or null.
async function downloadFrom(page, item, then) {
    await openPlotMenu(page);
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

// Waits until a dialog is up (its point has its colour), lets `shot` take a screenshot of it,
// answers it with Enter (its default button) and waits until it has gone. Enter pressed before
// the dialog is up would go to the window below and leave the dialog open.
async function answerWithEnter(page, point, colour, shot) {
    if (!(await waitFor("the dialog", () => colourAt(page, point, colour), 10)))
        return false;
    if (shot)
        await shot();
    await page.keyboard.press("Enter");
    return waitFor("the dialog gone", async () => !(await colourAt(page, point, colour)), 10);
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
    // Every file chooser the page opens, in order, listened for from the start. Playwright
    // intercepts choosers only while something listens, and page.waitForEvent("filechooser")
    // asks for that without waiting for it: a click right after it could reach the page first,
    // and headless Chromium then cancels the chooser unseen (the page is told nothing). Listening
    // before the page is even loaded has the interception on long before any click.
    const choosers = [];
    page.on("filechooser", (chooser) => choosers.push(chooser));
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

        // A region dragged over the Compton continuum, left of the photopeak: columns 40 to 70
        // of the plot, as the desktop's end-to-end test drags. It shows in yellow there.
        const sumsBefore = darkPixels(await pixelsOf(page, at.regionBoxes));
        await page.mouse.move(at.plotLeft + 40, at.plotRow);
        await page.mouse.down();
        for (let column = 42; column <= 70; column += 2)
            await page.mouse.move(at.plotLeft + column, at.plotRow);
        await page.mouse.up();
        // Yellow fills the region's counts, so a column without counts shows none: the yellow
        // lies within the columns dragged over and covers most of them.
        let region = null;
        await waitFor("the region", async () => {
            region = regionColumns(await pixelsOf(page, at.plot));
            return region !== null && region[1] - region[0] >= 15;
        }, 10);
        const regionFrom = region && region[0] + at.plot.x - at.plotLeft, regionTo = region && region[1] + at.plot.x - at.plotLeft;
        check(tag + "a region dragged over the plot shows in yellow where it was dragged",
              region !== null && regionFrom >= 38 && regionTo <= 72 && regionTo - regionFrom >= 15,
              region ? "columns " + regionFrom + " to " + regionTo + " of the plot" : "no yellow");
        const sums = await waitFor("the region's sums", async () =>
            darkPixels(await pixelsOf(page, at.regionBoxes)) > sumsBefore + 40, 5);
        check(tag + "the region's total, background and net are shown", sums);
        await page.screenshot({ path: path.join(outDir, "region-" + language + ".png") });

        // The Statistics tab: the plot gives way to the figures, the region's among them.
        await page.mouse.click(at.statisticsTab.x, at.statisticsTab.y);
        const statisticsShown = await waitFor("the statistics tab", async () =>
            !(await colourAt(page, at.plotFrame, colours.black)), 10);
        const figures = statisticsShown ? darkPixels(await pixelsOf(page, at.regionStatistics)) : 0;
        check(tag + "the Statistics tab shows the region's figures", statisticsShown && figures > 400,
              figures + " dark pixels in the region's panel");
        await page.screenshot({ path: path.join(outDir, "statistics-" + language + ".png") });
        await page.mouse.click(at.spectrumTab.x, at.spectrumTab.y);
        check(tag + "back on the Spectrum tab, the plot shows",
              await waitFor("the plot", () => colourAt(page, at.plotFrame, colours.black), 10));

        // Remove region, from the plot's menu: the yellow goes.
        check(tag + "the plot's menu opens", await openPlotMenu(page));
        await page.mouse.click(at.removeRegion.x, at.removeRegion.y);
        check(tag + "Remove region takes the region away",
              await waitFor("no region", async () => regionColumns(await pixelsOf(page, at.plot)) === null, 10));

        // The plot's menu: Save picture is a download whose bytes are a JPEG.
        const picture = await downloadFrom(page, at.savePicture, null);
        check(tag + "Save picture: a download of 1.jpg", picture && picture.name === "1.jpg", picture && picture.name);
        check(tag + "the picture's bytes are a JPEG", picture && picture.bytes.subarray(0, 3).toString("hex") === "ffd8ff");
        check(tag + "a message says the picture has been saved, and OK closes it",
              await answerWithEnter(page, at.messageTitle, colours.titleBlue, () =>
                  page.screenshot({ path: path.join(outDir, "picture-saved-" + language + ".png") })));

        // Save spectrum: the save dialog proposes 1.n42; Enter takes it, and the file is a download.
        let dialogAnswered = false;
        const spectrum = await downloadFrom(page, at.saveSpectrum, async () => {
            dialogAnswered = await answerWithEnter(page, at.saveDialogList, colours.white, () =>
                page.screenshot({ path: path.join(outDir, "spectrum-dialog-" + language + ".png") }));
        });
        check(tag + "the save dialog comes up and Enter saves", dialogAnswered);
        check(tag + "Save spectrum: a download of 1.n42", spectrum && spectrum.name === "1.n42", spectrum && spectrum.name);
        check(tag + "the spectrum is an N42 file", spectrum && spectrum.bytes.toString("utf8").includes("<RadInstrumentData"));
        check(tag + "a message says the spectrum has been saved, and OK closes it",
              await answerWithEnter(page, at.messageTitle, colours.titleBlue, null));
        if (spectrum)
            fs.writeFileSync(path.join(outDir, "spectrum-" + language + ".n42"), spectrum.bytes);

        // Clear, then Open spectrum with the download as the upload: the counts come back.
        const counted = await pixelsOf(page, at.plot);
        await page.mouse.click(at.clear.x, at.clear.y);
        const clearAnswered = await answerWithEnter(page, at.messageTitle, colours.titleBlue, null); // erase? Yes
        if (!clearAnswered)
            await page.screenshot({ path: path.join(outDir, "no-clear-question-" + language + ".png") });
        check(tag + "Clear asks first, and Yes is its default", clearAnswered);
        let cleared = 0;
        await waitFor("the plot cleared", async () => {
            cleared = changedPixels(counted, await pixelsOf(page, at.plot));
            return cleared > 50;
        }, 10);
        check(tag + "Clear empties the plot", cleared > 50, cleared + " pixels changed");
        if (spectrum) {
            await openPlotMenu(page);
            const asked = choosers.length;
            await page.mouse.click(at.openSpectrum.x, at.openSpectrum.y);
            const chosen = await waitFor("the upload", () => choosers.length > asked, 10);
            check(tag + "Open spectrum asks the browser for an upload", chosen);
            if (!chosen)
                await page.screenshot({ path: path.join(outDir, "no-upload-" + language + ".png") });
            else {
                await choosers[asked].setFiles(path.join(outDir, "spectrum-" + language + ".n42"));
                // The page reads the file, the program opens it and draws: until the plot is
                // the one that was saved, or ten seconds.
                let back = -1;
                await waitFor("the uploaded spectrum", async () => {
                    back = changedPixels(counted, await pixelsOf(page, at.plot));
                    return back === 0;
                }, 10);
                check(tag + "the uploaded spectrum is shown as it was saved", back === 0, back + " pixels differ");
                await page.screenshot({ path: path.join(outDir, "uploaded-" + language + ".png") });
            }
        }

        // A message box during an acquisition holds it; then Exit leaves the closing notice.
        await page.mouse.click(at.startStop.x, at.startStop.y);
        await page.waitForTimeout(500);
        await page.mouse.click(at.exitMenu[language].x, at.exitMenu[language].y);
        check(tag + "Exit asks first", await waitFor("the exit question", () => colourAt(page, at.exitTitle, colours.titleBlue), 10));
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
