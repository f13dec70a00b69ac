// Reading the game's tree dumps in the browser tests: the same selectors as the desktop
// end-to-end scenarios (tests/e2e/dump_query.py). Searches walk depth-first, each node before
// its children, from the current scene's root.

export function walk(node, visit) {
  visit(node);
  for (const child of node.children || []) walk(child, visit);
}

export function sceneRoot(dump) {
  const root = dump.tree || {};
  const children = root.children || [];
  for (let i = children.length - 1; i >= 0; --i) {
    if (children[i].name === dump.current_scene) return children[i];
  }
  return root;
}

export function find(dump, name) {
  let found = null;
  walk(sceneRoot(dump), (n) => {
    if (!found && n.name === name) found = n;
  });
  return found;
}

export function rectOf(node) {
  const r = node && node.global_rect;
  if (!r) return null;
  if (Array.isArray(r)) return r;
  return [...(r.position || []), ...(r.size || [])];
}

// Nodes that every selector matches: name=N, type=T, under=N, or KEY=VALUE of a property.
export function select(dump, sels, visibleOnly) {
  const wanted = Object.fromEntries(sels.map((s) => [s.slice(0, s.indexOf('=')), s.slice(s.indexOf('=') + 1)]));
  let start = sceneRoot(dump);
  if ('under' in wanted) {
    start = find(dump, wanted.under);
    delete wanted.under;
    if (!start) return [];
  }
  const out = [];
  const visit = (node, shown) => {
    shown = shown && node.visible !== false;
    const props = node.properties || {};
    const ok = Object.entries(wanted).every(([k, v]) => String(k === 'name' || k === 'type' ? node[k] : props[k]) === v);
    if (ok && (shown || !visibleOnly)) out.push(node);
    for (const child of node.children || []) visit(child, shown);
  };
  visit(start, true);
  return out;
}

// The rectangle [x, y, w, h] of the first visible node with one that every selector matches.
export function pick(dump, ...sels) {
  const node = select(dump, sels, true).find((n) => rectOf(n));
  return node ? rectOf(node) : null;
}

export function holds(dump, cond) {
  if (cond.includes('|')) return cond.split('|').some((c) => holds(dump, c));
  const [key, value] = [cond.slice(0, cond.indexOf('=')), cond.slice(cond.indexOf('=') + 1)];
  switch (key) {
    case 'scene':
      return dump.current_scene === value;
    case 'frame>':
      return dump.frame >= Number(value);
    case 'has':
      return find(dump, value) !== null;
    case 'shown': {
      const n = find(dump, value);
      return n !== null && n.visible === true;
    }
    case 'missing':
      return find(dump, value) === null;
    case 'gone': {
      const n = find(dump, value);
      return n === null || n.visible === false;
    }
    default:
      throw new Error('unknown condition ' + cond);
  }
}

export function points(dump, ...sels) {
  return select(dump, sels, false).reduce((sum, n) => sum + ((n.properties || {}).points || []).length, 0);
}
