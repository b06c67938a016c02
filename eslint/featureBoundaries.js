// ESLint rule: imports inside client/ keep to the table in boundaries.js.
import path from 'node:path';

const TEST_FILE = /(\.test\.[jt]sx?$)|(\/testing\/)|(TestKit\.[jt]sx?$)/;
const CODE_EXTENSION = /\.(tsx?|jsx?|mjs)$/;

/** Which part of the table a path inside client/ belongs to. */
export function locate(table, relativePath) {
  const [top, ...rest] = relativePath.split('/');
  if (table.app.includes(top)) return { layer: 'app', name: top };
  if (table.shared.includes(top)) return { layer: 'shared', name: top };
  if (table.other.includes(top)) return { layer: 'other', name: top };
  if (top in table.features) {
    return { layer: 'feature', name: top, module: rest.join('/').replace(CODE_EXTENSION, '') };
  }
  return { layer: 'unknown', name: top };
}

/** Why importing `target` from `source` is not allowed, or null when it is. */
export function refusal(table, source, target, sourceIsTest) {
  if (target.layer === 'unknown' || target.layer === 'other') return null;
  if (source.layer === 'shared' && (target.layer === 'feature' || target.layer === 'app')) {
    return `shared code (${source.name}/) must not depend on ${target.layer === 'app' ? 'the app' : `the feature ${target.name}/`}`;
  }
  if (source.layer === 'feature' && target.layer === 'app') {
    return `the feature ${source.name}/ must not depend on the app composition`;
  }
  if (source.layer === 'feature' && target.layer === 'feature' && source.name !== target.name) {
    if (sourceIsTest) return null;
    const offered = table.features[target.name];
    if (!offered.includes(target.module)) {
      return `${target.name}/${target.module} is internal to ${target.name}/; it offers: ${offered.join(', ') || 'nothing'}`;
    }
  }
  return null;
}

/** The rule for the table, checking files under `clientRoot` (an absolute path). */
export function featureBoundariesRule(table, clientRoot) {
  return {
    meta: {
      type: 'problem',
      docs: { description: 'Keeps imports between the folders of client/ to the boundary table' },
      schema: [],
      messages: {
        unlisted: '`client/{{name}}` is not in the boundary table (eslint/boundaries.js)',
        refused: '{{reason}}',
      },
    },
    create(context) {
      const file = context.filename;
      const relative = path.relative(clientRoot, file).split(path.sep).join('/');
      if (relative.startsWith('..') || path.isAbsolute(relative)) return {};
      const source = locate(table, relative);
      const sourceIsTest = TEST_FILE.test(relative);

      const check = (node, specifier) => {
        if (typeof specifier !== 'string' || !specifier.startsWith('.')) return;
        const resolved = path.resolve(path.dirname(file), specifier);
        const targetRelative = path.relative(clientRoot, resolved).split(path.sep).join('/');
        if (targetRelative.startsWith('..')) return;
        const reason = refusal(table, source, locate(table, targetRelative), sourceIsTest);
        if (reason) context.report({ node, messageId: 'refused', data: { reason } });
      };

      return {
        Program(node) {
          if (source.layer === 'unknown') context.report({ node, messageId: 'unlisted', data: source });
        },
        ImportDeclaration: (node) => check(node.source, node.source.value),
        ExportNamedDeclaration: (node) => node.source && check(node.source, node.source.value),
        ExportAllDeclaration: (node) => check(node.source, node.source.value),
        ImportExpression: (node) => node.source.type === 'Literal' && check(node.source, node.source.value),
      };
    },
  };
}
