// The memory of the browser's renderer processes, where the page and its worker run, read from
// Linux's /proc: each process's resident size now (VmRSS) and the most it has been (VmHWM).
'use strict';

const fs = require('node:fs');

const KIB = 1024;

// The processes started by this one, however deep: the browser and its helpers.
function descendants() {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      // The parent is the fourth field, after the name in parentheses (which may hold spaces).
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // The process ended while it was listed.
    }
  }
  const found = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (found.has(parent) && !found.has(pid)) {
        found.add(pid);
        grew = true;
      }
    }
  }
  found.delete(process.pid);
  return [...found];
}

function statusOf(pid) {
  try {
    const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    if (!cmdline.includes('--type=renderer')) return null;
    const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(status)[1]) * KIB;
    return {pid, resident: field('VmRSS'), peak: field('VmHWM')};
  } catch {
    return null;  // ended, or not a renderer
  }
}

// Each renderer process of the browsers this process started: {pid, resident, peak} in bytes.
function renderers() {
  return descendants().map(statusOf).filter(Boolean);
}

// Watches the renderers' memory from now on. Linux keeps each process's peak, which is set back
// to its resident size now (writing 5 to /proc/<pid>/clear_refs); but the peak misses memory
// given back with madvise, as the browser's allocators do, so the resident sizes are also read
// every 10 ms, and the larger of the two is the peak.
function watchRendererMemory() {
  const residents = new Map(renderers().map(({pid, resident}) => [pid, resident]));
  let peakSetBack = true;
  for (const pid of residents.keys()) {
    try {
      fs.writeFileSync(`/proc/${pid}/clear_refs`, '5');
    } catch {
      peakSetBack = false;  // a system that does not let it: the samples alone tell the peak
    }
  }
  // What the renderers hold more than at the start, or the most each one has held more, added
  // up over the processes (a process started since counts whole).
  const growth = (size) => renderers().reduce(
      (sum, process) => sum + process[size] - (residents.get(process.pid) || 0), 0);
  let sampledPeak = 0;
  const sampler = setInterval(() => {
    sampledPeak = Math.max(sampledPeak, growth('resident'));
  }, 10);
  return {
    // The most the renderers held more than at the start, so far.
    peak: () => (peakSetBack ? Math.max(sampledPeak, growth('peak')) : sampledPeak),
    // What they hold more now.
    held: () => growth('resident'),
    stop: () => clearInterval(sampler),
  };
}

module.exports = {watchRendererMemory};
