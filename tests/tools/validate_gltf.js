// Validates glTF files with the glTF validator and prints, for each, one line of JSON:
// {"file", "errors", "warnings", "infos", "messages"} (the messages of errors and warnings).
// Usage: node validate_gltf.js VALIDATOR_MODULE FILE...
"use strict";
const fs = require("fs");
const validator = require(process.argv[2]);

async function main() {
    for (const file of process.argv.slice(3)) {
        const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
            uri: file,
            externalResourceFunction: () => Promise.reject("no external resources"),
        });
        const issues = report.issues;
        const messages = issues.messages.filter((m) => m.severity <= 1).map((m) => `${m.code} ${m.pointer || ""}: ${m.message}`);
        console.log(JSON.stringify({file, errors: issues.numErrors, warnings: issues.numWarnings,
                                    infos: issues.numInfos, hints: issues.numHints, messages,
                                    info: report.info}));
    }
}
main().catch((error) => {
    console.error(String(error));
    process.exit(1);
});
