// The circuit simulator as the program calls it (window.tpdSimulator.run,
// from tools.js, which loads this script when a check first needs it): a
// module worker loaded when first needed and kept for the next variant.
// A run cannot be stopped inside the simulator, so the time limit ends the
// worker; the next run starts a new one.
(() => {
  const LOAD_SECONDS = 120;  // the module is about 20 MB before compression
  let worker = null;
  let ready = null;  // resolves true when the worker can simulate, false when it cannot
  let failure = "";
  let started = 0;  // workers so far
  let waveforms = [];  // of the last answer, by their numbers in it
  const listeners = [];
  function tell(state, detail) { for (const f of listeners) f(state, detail); }

  function drop() {
    if (worker) worker.terminate();
    worker = null;
    ready = null;
  }

  function load() {
    if (ready) return ready;
    tell("loading");
    const loadStart = performance.now();
    worker = new Worker("simulator-worker.js", { type: "module" });
    ++started;
    const w = worker;
    ready = new Promise((resolve) => {
      const timer = setTimeout(() => { failure = "the simulator could not be loaded within " + LOAD_SECONDS + " s"; resolve(false); },
        LOAD_SECONDS * 1000);
      w.onmessage = ({ data }) => {
        clearTimeout(timer);
        if (data.ready) {
          tell("loaded", (performance.now() - loadStart) / 1000);
          resolve(true);
        } else {
          failure = "the simulator could not be started: " + data.failed;
          resolve(false);
        }
      };
      w.onerror = (event) => {
        clearTimeout(timer);
        event.preventDefault();
        failure = "the simulator could not be loaded" + (event.message ? ": " + event.message : "");
        resolve(false);
      };
    });
    return ready.then((ok) => {
      if (!ok) {
        drop();
        tell("failed", failure);
      }
      return ok;
    });
  }

  // The answer: {vectors: {name: number of its waveform}, message, seconds}
  // or {error} or {timedOut}; its waveforms by their numbers through
  // waveform(n) until the next run.
  async function run(netlist, vectors, seconds) {
    if (!(await load())) return { error: failure };
    const w = worker;
    waveforms = [];
    tell("running");
    const runStart = performance.now();
    const answer = await new Promise((resolve) => {
      const timer = setTimeout(() => {
        drop();  // the only way to stop it
        resolve({ timedOut: true, seconds: (performance.now() - runStart) / 1000 });
      }, Math.max(0, seconds) * 1000);
      w.onmessage = ({ data }) => {
        clearTimeout(timer);
        waveforms = data.waveforms;
        resolve(data.answer);
      };
      w.onerror = (event) => {
        clearTimeout(timer);
        event.preventDefault();
        drop();
        resolve({ error: "the page's simulator failed" + (event.message ? ": " + event.message : "") });
      };
      w.postMessage({ netlist, vectors });
    });
    tell("idle");
    return answer;
  }

  // The answer as the program reads it (src/web/page_simulator.h): a line
  // for each item, a text on one line.
  function answerText(a) {
    const line = (text) => String(text).replace(/[\r\n]+/g, " ");
    const lines = [];
    if (a.seconds !== undefined) lines.push("seconds " + a.seconds);
    if (a.timedOut) lines.push("timed-out");
    if (a.error !== undefined) lines.push("error " + line(a.error));
    if (a.message !== undefined) lines.push("message " + line(a.message));
    for (const [name, n] of Object.entries(a.vectors || {})) lines.push("vector " + n + " " + line(name));
    return lines.join("\n") + "\n";
  }

  window.tpdSimulatorCore = {
    answerText,
    run, waveform: (n) => waveforms[n], onState: (f) => listeners.push(f), workersStarted: () => started,
  };
})();
