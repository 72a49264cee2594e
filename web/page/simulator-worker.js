// The circuit simulator's worker: ngspice in WebAssembly, started once and
// kept for the next analysis. A message {netlist, vectors} is answered with
// what the program reads (each vector asked for, and time, by the number of
// its waveform; the simulator's first error line) and the waveforms
// themselves, handed over without a copy.
import { Simulation } from "./eecircuit-engine.js";

const simulation = new Simulation();
simulation.start().then(
  () => postMessage({ ready: true }),
  (e) => postMessage({ failed: String((e && e.message) || e) }));

onmessage = async ({ data }) => {
  const started = performance.now();
  const answer = {};
  const waveforms = [];
  try {
    simulation.setNetList(data.netlist);
    const result = await simulation.runSim();
    // The names as src/web/page_simulator.cc matches them.
    const key = (name) => {
      const s = name.toLowerCase();
      const m = /^([vi])\((.+)\)$/.exec(s);
      return m ? (m[1] === "v" || m[2][0] === "@" ? m[2] : m[2] + "#branch") : s;
    };
    const wanted = new Set(["time", ...data.vectors.map(key)]);
    const vectors = {};
    if (result.dataType === "real")
      for (const v of result.data)
        if (wanted.has(key(v.name))) {
          vectors[v.name] = waveforms.length;
          waveforms.push(Float64Array.from(v.values));
        }
    if (waveforms.length) answer.vectors = vectors;
    const errors = simulation.getError();
    if (errors.length) answer.message = String(errors[0]).split("\n")[0];
  } catch (e) {
    answer.error = "the page's simulator failed: " + String((e && e.message) || e);
  }
  answer.seconds = (performance.now() - started) / 1000;
  postMessage({ answer, waveforms }, waveforms.map((w) => w.buffer));
};
