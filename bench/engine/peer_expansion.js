// Expansion at the limit, ours beside the JavaScript peer, in one run: the dragon at 17 steps and
// F -> FF at 19. Usage: node peer_expansion.js PEER_MODULE_DIR ENGINE_BENCH
'use strict';

const { execFileSync } = require('child_process');

const [peerDir, engineBench] = process.argv.slice(2);
if (!peerDir || !engineBench) {
    console.error('usage: node peer_expansion.js PEER_MODULE_DIR ENGINE_BENCH');
    process.exit(2);
}
const LSystem = require(peerDir);

const figures = [
    { name: 'dragon, 17 steps', arg: 0, axiom: 'FX', productions: { X: 'X+YF+', Y: '-FX-Y' }, steps: 17 },
    { name: 'F -> FF, 19 steps', arg: 1, axiom: 'F', productions: { F: 'FF' }, steps: 19 },
];
const runs = 7;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// Ours: the median of the benchmark's repetitions of Init, in milliseconds.
const ours = JSON.parse(
    execFileSync(engineBench, ['--benchmark_filter=^BM_Init/', '--benchmark_format=json',
        `--benchmark_repetitions=${runs}`, '--benchmark_report_aggregates_only=true'],
        { encoding: 'utf8', maxBuffer: 1 << 24 }));
function oursMs(arg) {
    const entry = ours.benchmarks.find(
        (b) => b.run_name === `BM_Init/figure:${arg}` && b.aggregate_name === 'median');
    if (!entry)
        throw new Error(`no median for BM_Init/figure:${arg}`);
    const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[entry.time_unit];
    return { ms: entry.real_time * toMs, length: entry.commands };
}

console.log('figure               characters   ours (ms)  ns/char   peer (ms)  ns/char   peer / ours');
for (const f of figures) {
    const times = [];
    let length = 0;
    for (let i = 0; i < runs; ++i) {
        const system = new LSystem({ axiom: f.axiom, productions: f.productions });
        const start = process.hrtime.bigint();
        system.iterate(f.steps);
        const end = process.hrtime.bigint();
        length = system.getString().length;
        times.push(Number(end - start) / 1e6);
    }
    const peer = median(times);
    const our = oursMs(f.arg);
    if (our.length !== length)
        throw new Error(`${f.name}: ours has ${our.length} characters, the peer ${length}`);
    console.log(
        `${f.name.padEnd(20)} ${String(length).padStart(10)} ${our.ms.toFixed(4).padStart(11)}` +
        ` ${((our.ms * 1e6) / length).toFixed(3).padStart(8)} ${peer.toFixed(2).padStart(11)}` +
        ` ${((peer * 1e6) / length).toFixed(1).padStart(8)} ${(peer / our.ms).toFixed(0).padStart(13)}`);
}
console.log('How the peer differs: lindenmayer rewrites into a JavaScript string one production at a time,\n' +
    'in a JIT-compiled language; ours writes one byte per command into a block sized before the expansion.');
