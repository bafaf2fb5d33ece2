// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Learners' programs for task 1 (the matrix printed sorted, row by row), right and wrong.
namespace programs {

inline const QString kHead = QStringLiteral("#include <bits/stdc++.h>\nusing namespace std;\n");

// Reads the matrix and prints it sorted, with `change` applied to the sorted values first.
inline QString sorting(const QString &change = {}) {
  return kHead + QStringLiteral(
                     "int main() { int n, m; cin >> n >> m; vector<int> v(n * m); for (int &x : v) cin >> x;\n"
                     "sort(v.begin(), v.end()); %1\n"
                     "for (int i = 0; i < n; i++) { for (int j = 0; j < m; j++) cout << (j ? \" \" : \"\") << v[i * m + j];"
                     " cout << '\\n'; } }\n")
                     .arg(change);
}

}  // namespace programs
