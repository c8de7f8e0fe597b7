"""Lists of (x, y) points, and ways to make and bend them."""

import math


def lerp(a, b, share):
    return a[0] + (b[0] - a[0]) * share, a[1] + (b[1] - a[1]) * share


def polar(origin, angle, distance):
    return origin[0] + math.cos(angle) * distance, origin[1] + math.sin(angle) * distance


def heading(a, b):
    return math.atan2(b[1] - a[1], b[0] - a[0])


def moved(points, right, down):
    return [(x + right, y + down) for x, y in points]


def corners(x, y, width, height):
    return [(x, y), (x + width, y), (x + width, y + height), (x, y + height)]


def clockwise(points):
    """Outlines that overlap in one path leave holes unless they all run the same way."""
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))
    return points if area >= 0 else points[::-1]


def steps(count):
    """`count` equal steps from 0 to 1, both ends included."""
    return [index / count for index in range(count + 1)]


def along(points, share):
    position = min(max(share, 0), 1) * (len(points) - 1)
    index = min(int(position), len(points) - 2)
    return lerp(points[index], points[index + 1], position - index) if len(points) > 1 else points[0]


def blob(random, x, y, radius_x, radius_y, roughness=0.2, count=10):
    reach = [(math.tau * index / count, 1 + random.uniform(-roughness, roughness)) for index in range(count)]
    return [
        (x + math.cos(angle) * radius_x * far, y + math.sin(angle) * radius_y * far) for angle, far in reach
    ]


def rounded(points, passes=2):
    """A closed outline with its corners cut."""
    for _ in range(passes):
        points = [
            lerp(a, b, share) for a, b in zip(points, points[1:] + points[:1]) for share in (0.25, 0.75)
        ]
    return points


def spline(points, detail=8):
    """A smooth open curve through the points."""
    padded = [points[0], *points, points[-1]]
    curve = [
        tuple(
            b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)))
            for a, b, c, d in zip(*padded[index : index + 4])
        )
        for index in range(len(points) - 1)
        for t in steps(detail)[:-1]
    ]
    return curve + [points[-1]]


def spaced(points, gap):
    """Points at equal distances along a line."""
    result, ahead = [], 0
    for a, b in zip(points, points[1:]):
        length = math.dist(a, b)
        while ahead < length:
            result.append(lerp(a, b, ahead / length))
            ahead += gap
        ahead -= length
    return result


def jagged(random, start, end, roughness=0.22, depth=3):
    if depth == 0:
        return [start, end]
    offset = random.uniform(-roughness, roughness) * math.dist(start, end)
    middle = polar(lerp(start, end, random.uniform(0.35, 0.65)), heading(start, end) + math.pi / 2, offset)
    return jagged(random, start, middle, roughness, depth - 1)[:-1] + jagged(
        random, middle, end, roughness, depth - 1
    )


def ribbon(points, width_at):
    """The outline of a brush stroke; `width_at` takes the share of the way along it."""
    last = len(points) - 1
    left, right = [], []
    for index, point in enumerate(points):
        normal = heading(points[max(index - 1, 0)], points[min(index + 1, last)]) + math.pi / 2
        half = width_at(index / last) / 2
        left.append(polar(point, normal, half))
        right.append(polar(point, normal, -half))
    return left + right[::-1]


def taper(points, start, end=0):
    return ribbon(points, lambda share: start + (end - start) * share)


def spindle(points, width):
    return ribbon(points, lambda share: width * math.sin(math.pi * share))
