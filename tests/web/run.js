// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Runs one suite of the browser tests under Node's test runner, or says why it cannot run here
// and exits with 77, which CTest counts as skipped.
"use strict";

const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");

const suite = process.argv[2];
const browser = process.env.VYCH_BROWSER || "chromium";
const executable = browser === "firefox" ? process.env.FIREFOX || "/usr/bin/firefox-esr"
    : process.env.CHROMIUM || "/usr/bin/chromium";
const debianPackage = browser === "firefox" ? "firefox-esr" : "chromium";
const site = process.env.VYCH_SITE || path.join(__dirname, "..", "..", "build", "web", "site");

function skip(reason) {
    console.log(`SKIP: ${reason}`);
    process.exit(77);
}

try {
    require.resolve("puppeteer-core");
    require.resolve("axe-core");
} catch {
    skip("puppeteer-core and axe-core are not installed: run npm ci in the repository's root");
}
if (!fs.existsSync(executable)) skip(`no ${browser} at ${executable}: apt-get install ${debianPackage}`);
if (!fs.existsSync(path.join(site, "index.html")))
    skip(`no built site in ${site}: bash tools/web.sh build`);

// The suite ends with its tests, whatever a failed one left open, and within a deadline of its
// own, well before CTest's 300 s: a hung suite fails saying so.
const deadline = 240;
const result = spawnSync(process.execPath,
    ["--test", "--test-force-exit", "--test-reporter=tap", path.join(__dirname, `${suite}.test.js`)],
    { stdio: "inherit", timeout: deadline * 1000, killSignal: "SIGTERM" });
if (result.error?.code === "ETIMEDOUT") console.log(`not ok - the ${suite} suite ran past its ${deadline} s`);
process.exit(result.status === null ? 1 : result.status);
