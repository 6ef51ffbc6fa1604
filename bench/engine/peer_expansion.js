// Expansion at the limit, ours by turns with two peers, in one run: the dragon at 17 steps and F -> FF
// at 19. The JavaScript peer (the npm package "lindenmayer") runs in this process and ours in
// engine_bench, one after the other in every round; the plain C++ rewrite of the same grammar
// (BM_PlainRewrite) runs in engine_bench with ours, their repetitions interleaved at random. Each line
// gives the median times and the min / median / max of the per-round ratio peer / ours.
// Usage: node peer_expansion.js PEER_MODULE_DIR ENGINE_BENCH
'use strict';

const { execFileSync } = require('child_process');

const [peerDir, engineBench] = process.argv.slice(2);
if (!peerDir || !engineBench) {
    console.error('usage: node peer_expansion.js PEER_MODULE_DIR ENGINE_BENCH');
    process.exit(2);
}
const LSystem = require(peerDir);

// The peer's form of weighted alternatives.
function alternatives(list) {
    return { successors: list.map(([weight, successor]) => ({ weight, successor })) };
}

const figures = [
    { name: 'dragon, 17 steps', arg: 0, axiom: 'FX', productions: { X: 'X+YF+', Y: '-FX-Y' }, steps: 17 },
    { name: 'F -> FF, 19 steps', arg: 1, axiom: 'F', productions: { F: 'FF' }, steps: 19 },
    {
        name: 'weed, 10 steps', arg: 3, axiom: 'X', steps: 10, productions: {
            F: 'FF',
            X: alternatives([[1, 'F[+X]F[-X]+X'], [1, 'F[-X]F[+X]-X'], [2, 'F[+X][-X]F+X']]),
        },
    },
    {
        name: 'bush, 7 steps', arg: 4, axiom: 'F', steps: 7, productions: {
            F: alternatives([[1, 'F[+F]F[-F]F'], [1, 'F[-F]F[+F]F'], [2, 'F[+F][-F]FF']]),
        },
    },
];
const rounds = 5;
const peerRuns = 3;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const n = sorted.length;
    return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}
function spread(values) {
    return `${Math.min(...values).toFixed(0)} / ${median(values).toFixed(0)} / ${Math.max(...values).toFixed(0)}`;
}

// engine_bench's repetitions of the benchmarks the filter picks: { name: [{ ms, commands }, ...] } in
// the order of the repetitions.
function ourRepetitions(filter, repetitions, interleave) {
    const args = [`--benchmark_filter=${filter}`, '--benchmark_format=json',
        `--benchmark_repetitions=${repetitions}`];
    if (interleave)
        args.push('--benchmark_enable_random_interleaving=true');
    const out = JSON.parse(execFileSync(engineBench, args, { encoding: 'utf8', maxBuffer: 1 << 24 }));
    const runs = {};
    for (const b of out.benchmarks) {
        if (b.run_type !== 'iteration')
            continue;
        const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
        (runs[b.run_name] = runs[b.run_name] || [])[b.repetition_index] = { ms: b.real_time * toMs, commands: b.commands };
    }
    return runs;
}

function peerMs(f) {
    const times = [];
    let length = 0;
    for (let i = 0; i < peerRuns; ++i) {
        const system = new LSystem({ axiom: f.axiom, productions: f.productions });
        const start = process.hrtime.bigint();
        system.iterate(f.steps);
        const end = process.hrtime.bigint();
        length = system.getString().length;
        times.push(Number(end - start) / 1e6);
    }
    return { ms: Math.min(...times), length };
}

function line(name, ours, peer) {
    const ratios = ours.map((o, k) => peer[k] / o);
    return `${name.padEnd(44)} ours ${median(ours).toFixed(4).padStart(8)} ms  peer ${median(peer).toFixed(2).padStart(8)} ms` +
        `  peer/ours ${spread(ratios)}  (${ratios.length} rounds)`;
}

console.log('Expansion, ours against the JavaScript peer and against a plain C++ rewrite of the same grammar');
for (const f of figures) {
    const ours = [], peer = [];
    for (let k = 0; k < rounds; ++k) {
        const mine = ourRepetitions(`^BM_Init/figure:${f.arg}$`, 1, false)[`BM_Init/figure:${f.arg}`][0];
        const theirs = peerMs(f);
        if (mine.commands !== theirs.length)
            throw new Error(`${f.name}: ours has ${mine.commands} characters, the peer ${theirs.length}`);
        ours.push(mine.ms);
        peer.push(theirs.ms);
    }
    console.log(line(`${f.name}, JavaScript (lindenmayer)`, ours, peer));
    if (Object.values(f.productions).some((p) => p.successors))
        continue;  // the plain rewrite has no alternatives
    const both = ourRepetitions(`^BM_(Init|PlainRewrite)/figure:${f.arg}$`, rounds, true);
    const init = both[`BM_Init/figure:${f.arg}`], plain = both[`BM_PlainRewrite/figure:${f.arg}`];
    if (init[0].commands !== plain[0].commands)
        throw new Error(`${f.name}: ours has ${init[0].commands} characters, the plain rewrite ${plain[0].commands}`);
    console.log(line(`${f.name}, plain C++ rewrite`, init.map((r) => r.ms), plain.map((r) => r.ms)));
}
console.log('How the peers differ: lindenmayer rewrites into a JavaScript string one production at a time, in a\n' +
    'JIT-compiled language; the plain C++ rewrite builds each generation anew, character by character.\n' +
    'Ours copies the spans of the generations it has already expanded (that copying is the algorithm, not\n' +
    'a shortcut of the benchmark) into one block sized before the expansion. With alternatives the peer\n' +
    'picks with Math.random (no seed); ours draws one SplitMix64 number for every occurrence that chooses\n' +
    '(the weed 29,524, the bush 19,531), so the same seed gives the same commands on every machine.');
