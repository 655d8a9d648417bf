"""SQL text for the generated scenario files.

Every value goes through `literal`, so quotes are doubled and numbers are
written the same way on every machine; the files must come out byte for byte
identical on each run.
"""

import datetime

# Creation and modification date of every predefined row: fixed, so the
# template does not depend on the day it was generated.
DATA_DATE = datetime.date(2026, 1, 1)


def number(value, decimals=6):
    """Shortest fixed-point text of `value` rounded to `decimals` places."""
    text = f"{round(float(value), decimals):.{decimals}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def literal(value):
    if value is None:
        return "NULL"
    if isinstance(value, bool):
        raise TypeError("flags are written as 'Yes'/'No' texts")
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return number(value)
    if isinstance(value, datetime.date):
        return f"'{value.isoformat()}'"
    return "'" + str(value).replace("'", "''") + "'"


def insert(table, row):
    """One INSERT with an explicit column list (dict order is kept)."""
    columns = ", ".join(row.keys())
    values = ", ".join(literal(v) for v in row.values())
    return f"INSERT INTO {table} ({columns}) VALUES ({values});"


def insert_if_missing(table, key, row):
    """Adds an option row unless the template already ships it."""
    columns = ", ".join(row.keys())
    source = ", ".join(f"{literal(v)} AS {c}" for c, v in row.items())
    values = ", ".join(f"S.{c}" for c in row.keys())
    return (f"MERGE INTO {table} T USING (SELECT {source} FROM RDB$DATABASE) S ON T.{key} = S.{key}\n"
            f"  WHEN NOT MATCHED THEN INSERT ({columns}) VALUES ({values});")


def bulk_blocks(table, fixed, columns, types, rows, rows_per_block):
    """Inserts many rows of one owner through EXECUTE BLOCK statements.

    Firebird 3 has no multi-row INSERT; a block with a local procedure keeps
    each row to its values only, which halves the file and the build time of
    the weather series. `fixed` holds the owner's key columns and values.
    """
    params = ", ".join(f"{c} {t}" for c, t in zip(columns, types))
    fixed_cols = ", ".join(fixed.keys())
    fixed_vals = ", ".join(literal(v) for v in fixed.values())
    all_cols = fixed_cols + ", " + ", ".join(columns)
    all_vals = fixed_vals + ", " + ", ".join(":" + c for c in columns)
    out = []
    for start in range(0, len(rows), rows_per_block):
        out.append("EXECUTE BLOCK AS\n"
                   f"  DECLARE PROCEDURE R ({params}) AS\n"
                   "  BEGIN\n"
                   f"    INSERT INTO {table} ({all_cols}) VALUES ({all_vals});\n"
                   "  END\n"
                   "BEGIN")
        for row in rows[start:start + rows_per_block]:
            out.append("  EXECUTE PROCEDURE R(" + ", ".join(literal(v) for v in row) + ");")
        out.append("END^")
    return out


def terminated(lines):
    """Wraps block statements in the terminator switch that isql needs."""
    return ["SET TERM ^ ;"] + lines + ["SET TERM ; ^"]
