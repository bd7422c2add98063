// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Lighthouse's mobile audit (its default: a mid-range phone on a throttled network) of the web
// edition served on the loopback address, with Debian's Chromium. Prints the four scores of
// each run and their medians; a benchmark, it never fails on a score.
//
// Usage: node lighthouse.js SITE_FOLDER [runs]
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve } = require("../../../tests/web/support.js");

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const categories = ["performance", "accessibility", "best-practices", "seo"];
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function audit(url) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vych-lighthouse-"));
    const flags = ["--headless=new", "--disable-gpu", `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    const args = [url, "--form-factor=mobile", "--output=json", "--output-path=stdout", "--quiet",
                  `--chrome-flags=${flags.join(" ")}`];
    return new Promise((resolve, reject) => {
        const child = spawn(path.join(__dirname, "node_modules", ".bin", "lighthouse"), args,
            { env: { ...process.env, CHROME_PATH: chromium }, stdio: ["ignore", "pipe", "inherit"] });
        let out = "";
        child.stdout.on("data", (chunk) => { out += chunk; });
        child.on("error", reject);
        child.on("close", (code) => {
            fs.rmSync(profile, { recursive: true, force: true });
            if (code !== 0) return reject(new Error(`lighthouse exited with ${code}`));
            const report = JSON.parse(out);
            const failing = Object.values(report.audits)
                .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary")
                .map((a) => a.id);
            resolve({ scores: categories.map((c) => Math.round(report.categories[c].score * 100)),
                      failing });
        });
    });
}

async function main() {
    const server = await serve(site);
    try {
        const all = [];
        for (let n = 0; n < runs; ++n) {
            const { scores, failing } = await audit(server.url);
            all.push(scores);
            console.log(`  run ${n + 1}: ${categories.map((c, i) => `${c} ${scores[i]}`).join(", ")}`
                + (failing.length ? `; audits not passed: ${failing.join(", ")}` : ""));
        }
        console.log(`== Lighthouse ${require("./node_modules/lighthouse/package.json").version}, mobile, `
            + `medians of ${runs}: `
            + categories.map((c, i) => `${c} ${median(all.map((s) => s[i]))}`).join(", "));
    } finally {
        await server.close();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
