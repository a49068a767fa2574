// A .po file's Plural-Forms header ("nplurals=2; plural=(n != 1);"): which
// form a count takes. The C expression of the header is parsed whole:
// n, numbers, ( ), ! - the arithmetic * / % + -, comparisons, && || and ?:.
#pragma once

#include <memory>
#include <string>

namespace arkenta {

struct PluralNode;

struct PluralRule {
  int form_count = 2;
  std::shared_ptr<const PluralNode> expression;  // nullptr: n != 1
};

// false, with a one-line reason, for a header it cannot read.
bool parse_plural_rule(const std::string& header, PluralRule* rule,
                       std::string* error);

// The form for n, always within 0 .. form_count - 1.
int plural_form(const PluralRule& rule, unsigned long n);

}  // namespace arkenta
