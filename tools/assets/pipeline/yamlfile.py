"""YAML whose maps remember where they were written, so that a mistake can be given its line."""

import yaml

from .errors import SourceError


class Map(dict):
    def __init__(self, path, line):
        super().__init__()
        self.path, self.line, self.lines = path, line, {}

    def error(self, message, key=None):
        return SourceError(self.path, self.lines.get(key, self.line), message)

    def allow(self, known):
        for key in self:
            if key not in known:
                raise self.error(f'unknown key "{key}"; there are {", ".join(sorted(known))}', key)

    def need(self, key, kind):
        if not isinstance(self.get(key), kind):
            raise self.error(f'"{key}" is missing or has the wrong form', key)
        return self[key]


def load(path):
    """The map that a file holds. Its keys, at any depth, are texts exactly as written."""

    class Loader(yaml.CSafeLoader):
        def construct_map(self, node):
            result = Map(path, node.start_mark.line + 1)
            for key, value in node.value:
                name = self.construct_scalar(key)
                result.lines[name] = key.start_mark.line + 1
                if name in result:
                    raise result.error(f'"{name}" is given twice', name)
                result[name] = self.construct_object(value, deep=True)
            return result

    Loader.add_constructor("tag:yaml.org,2002:map", Loader.construct_map)
    try:
        content = yaml.load(path.read_bytes(), Loader)
    except OSError as error:
        raise SourceError(path, 1, error.strerror) from None
    except yaml.MarkedYAMLError as error:
        raise SourceError(path, error.problem_mark.line + 1, error.problem) from None
    except yaml.YAMLError as error:
        raise SourceError(path, 1, str(error)) from None
    if not isinstance(content, Map):
        raise SourceError(path, 1, "expected a map")
    return content
